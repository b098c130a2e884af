#!/usr/bin/env python3
"""Prints the benchmark results of velmorantis-bench (its CSV output) as one Markdown table:
operation, time of ours, time of the floor, and ours divided by the floor."""
import csv
import sys

NAMES = {
    "startup": "Start-up to a usable main window",
    "startupWithoutSplashWait": "Start-up without the splash window's 1 s wait",
    "documentsList": "Documents list, invoices of one year",
    "clientsList": "Clients list of 20 000, sorted by name",
    "nextNumber": "Next invoice number",
    "saveInvoice": "Next number and save of a 35-row invoice with its store movements",
    "recomputeArticle": "Recompute one article (the busiest)",
    "quantitiesAt": "Current quantities of all articles at a date",
    "quantitiesInPeriod": "Entries and exits of all articles in a quarter",
    "profitByDay": "Profit by day for a year",
    "articlesList": "Articles list of 50 000, sorted by name",
    "storeTree": "Store page, the tree of 50 000 articles loaded",
    "storeTreeFirstGoods": "Store page, the first goods in the tree",
    "storeMovements": "Movement list of the busiest article with its stock",
    "invoicePdf": "PDF of a 35-row invoice",
    "napLookup": "Public company data look-up, 300 MB file, scanned (no index)",
    "napIndexBuild": "Public company data index, built from the 300 MB file",
    "napLookupIndexed": "Public company data look-up, 300 MB file, through its index",
    "stockNowReport": "Report: current stock of all goods at a date",
    "stockPeriodReport": "Report: quantities of all goods for a quarter",
    "storeConditionReport": "Report: commercial state of the store",
    "documentsCount": "Report: documents count of a year, four types",
    "gainReportYear": "Profit report, the days of a year with their texts",
    "deliveriesMonth": "Deliveries report, the movements of a month",
    "quantitiesOutGroup": "Write-offs report, the largest group over a year",
    "motionsSearch": "Notes search over the whole ledger",
}


def fmt(ms):
    if ms is None:
        return "—"
    if ms >= 100:
        return f"{ms:.0f} ms"
    if ms >= 1:
        return f"{ms:.1f} ms"
    return f"{ms:.3f} ms"


def main():
    times = {}
    order = []
    with open(sys.argv[1], newline="") as f:
        for row in csv.reader(f):
            function, tag, metric, value = row[0], row[1], row[2], float(row[3])
            if function not in times:
                times[function] = {}
                order.append(function)
            times[function][tag] = value
    skipped = set()
    if len(sys.argv) > 2:
        with open(sys.argv[2], encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith("SKIP") and "(ours)" in line:
                    skipped.add(line.split("::")[1].split("(")[0])
    for name in NAMES:
        if name in skipped and name not in order:
            order.append(name)
            times[name] = {}
    print("| Operation | Time | Floor | Ratio to floor |")
    print("|---|---|---|---|")
    for function in order:
        t = times[function]
        ours, floor = t.get("ours"), t.get("floor")
        if function in skipped and ours is None:
            ours_text = "pending"
        else:
            ours_text = fmt(ours)
        ratio = f"{ours / floor:.2f}×" if ours is not None and floor else "—"
        print(f"| {NAMES.get(function, function)} | {ours_text} | {fmt(floor)} | {ratio} |")


if __name__ == "__main__":
    main()
