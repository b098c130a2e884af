/*
 * Reads the program's ini settings into the global SysSettings and writes single keys back.
 * Start-up reads the file in LogDir when it exists, else the one in AppDir, takes data_path from
 * it, and lays that data folder's own file over it before reading every key, each falling back to
 * its built-in value when missing or out of range. Writes always go to DataDir's file: each opens
 * it, applies one change and saves the whole file. LoadSystemSettings sets the DataDir that
 * ReadSettingsFile and every writer use.
 */
#include "app/SystemSettings.h"

#include "app/AppPaths.h"
#include "app/CommaText.h"
#include "app/Companies.h"
#include "app/IniFile.h"
#include "app/JFCLogFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <climits>

// Holds the struct's member defaults until LoadSystemSettings replaces it as a whole.
TSystemSettings SysSettings;

// Position i of this list pairs with position i of the "shortcuts" setting and of
// DefaultShortcuts(). Its 28 names match kShortcutCount, so adding or moving a name shifts every
// saved key after it.
const QStringList &ShortcutCommands()
{
    // A function-local static is built once, on the first call, and the language makes that first
    // build thread-safe.
    static const QStringList commands = {
        QStringLiteral("miInvoice"),       QStringLiteral("miInvoices"),       QStringLiteral("miProInvoice"),
        QStringLiteral("miProInvoices"),   QStringLiteral("miReceipt"),        QStringLiteral("miReceipts"),
        QStringLiteral("miProtocol"),      QStringLiteral("miProtocols"),      QStringLiteral("miProgramExit"),
        QStringLiteral("miArticlesList"),  QStringLiteral("miArticle"),        QStringLiteral("miClientsList"),
        QStringLiteral("miClient"),        QStringLiteral("miAccountsList"),   QStringLiteral("miAccount"),
        QStringLiteral("miMeasures"),      QStringLiteral("miPlaces"),         QStringLiteral("miCreators"),
        QStringLiteral("miFaces"),         QStringLiteral("miReportDocs"),     QStringLiteral("miReportDocsCount"),
        QStringLiteral("miBackupsList"),   QStringLiteral("miDBBackup"),       QStringLiteral("miFullBackup"),
        QStringLiteral("miBackupRestore"), QStringLiteral("miSettings"),       QStringLiteral("miAbout"),
        QStringLiteral("miHelp"),
    };
    return commands;
}

// Positions left unset stay empty strings, meaning no key. Traced against ShortcutCommands: 0
// miInvoice F4, 2 miProInvoice F6, 4 miReceipt F8, 6 miProtocol F10, 9 miArticlesList F5, 11
// miClientsList F7, 13 miAccountsList F9, 25 miSettings F11, 27 miHelp F1.
const QStringList &DefaultShortcuts()
{
    static const QStringList defaults = [] {
        // The size constructor gives kShortcutCount empty strings, so every index assigned below
        // exists.
        QStringList d(kShortcutCount);
        d[0] = QStringLiteral("F4");
        d[2] = QStringLiteral("F6");
        d[4] = QStringLiteral("F8");
        d[6] = QStringLiteral("F10");
        d[9] = QStringLiteral("F5");
        d[11] = QStringLiteral("F7");
        d[13] = QStringLiteral("F9");
        d[25] = QStringLiteral("F11");
        d[27] = QStringLiteral("F1");
        return d;
    }();
    return defaults;
}

namespace {

// Keys held in one byte by the Windows program: a value outside 0..255 reads as the default.
int ReadByte(const TIniFile &ini, const QString &key, int def)
{
    const qint64 v = ini.ReadInteger(kMainSection, key, def);
    return v >= 0 && v <= 255 ? int(v) : def;
}

// A stored number outside int's range falls back to def instead of being cut down. For example,
// 4294967296 gives def rather than a wrapped value.
int ReadInt(const TIniFile &ini, const QString &key, int def)
{
    const qint64 v = ini.ReadInteger(kMainSection, key, def);
    return v >= INT_MIN && v <= INT_MAX ? int(v) : def;
}

bool ReadBool(const TIniFile &ini, const QString &key, bool def)
{
    return ini.ReadBool(kMainSection, key, def);
}

QString ReadText(const TIniFile &ini, const QString &key, const QString &def = QString())
{
    return ini.ReadString(kMainSection, key, def);
}

// The list is taken only as a whole. An empty value, or one bad item as in "20,abc", gives the
// full default list. Items are checked as integers but kept as their text.
QStringList ReadDdsValues(const TIniFile &ini)
{
    const QStringList items = ParseCommaText(ReadText(ini, QStringLiteral("dds_values")));
    if (items.isEmpty())
        return kDefaultDdsValues;
    for (const QString &item : items) {
        bool ok = false;
        item.toInt(&ok);
        if (!ok)
            return kDefaultDdsValues;
    }
    return items;
}

QStringList ReadShortcuts(const TIniFile &ini)
{
    // The count must be exactly kShortcutCount. A list of 27 or 29 items gives all the defaults,
    // because a partial list would pair keys with the wrong commands.
    const QStringList items = ParseCommaText(ReadText(ini, QStringLiteral("shortcuts")));
    return items.size() == kShortcutCount ? items : DefaultShortcuts();
}

} // namespace

// Each key's fallback is the member's own initializer in a fresh TSystemSettings, so a missing or
// rejected key keeps the built-in value. Keys read with no fallback default to an empty string.
TSystemSettings ReadSystemSettings(const TIniFile &ini, const QString &dataDir)
{
    TSystemSettings s;
    s.mysql_host = ReadText(ini, QStringLiteral("mysql_host"), s.mysql_host);
    s.mysql_port = ReadInt(ini, QStringLiteral("mysql_port"), s.mysql_port);
    s.currency_decimals = ReadByte(ini, QStringLiteral("currency_decimals"), s.currency_decimals);
    // The fallback is the currency_decimals value just read, not this member's own default. With
    // currency_decimals=3 and no row key, this becomes 3, so it must stay after the line above.
    s.currency_row_total_decimals =
        ReadByte(ini, QStringLiteral("currency_row_total_decimals"), s.currency_decimals);
    s.quantity_decimals = ReadByte(ini, QStringLiteral("quantity_decimals"), s.quantity_decimals);
    s.show_tray_icon = ReadBool(ini, QStringLiteral("show_tray_icon"), s.show_tray_icon);
    s.show_both_icons = ReadBool(ini, QStringLiteral("show_both_icons"), s.show_both_icons);
    s.show_tray_hint = ReadBool(ini, QStringLiteral("show_tray_hint"), s.show_tray_hint);
    s.settings_page = ReadByte(ini, QStringLiteral("settings_page"), s.settings_page);
    s.gray_print = ReadBool(ini, QStringLiteral("gray_print"), s.gray_print);
    s.show_hints = ReadBool(ini, QStringLiteral("show_hints"), s.show_hints);
    s.show_cipher = ReadBool(ini, QStringLiteral("show_cipher"), s.show_cipher);
    s.show_signatures = ReadBool(ini, QStringLiteral("show_signatures"), s.show_signatures);
    s.start_page = ReadByte(ini, QStringLiteral("start_page"), s.start_page);
    s.show_close_msg = ReadBool(ini, QStringLiteral("show_close_msg"), s.show_close_msg);
    s.log_file = ReadBool(ini, QStringLiteral("log_file"), s.log_file);
    s.create_db_auto_backup = ReadBool(ini, QStringLiteral("create_db_auto_backup"), s.create_db_auto_backup);
    // The default is the "backup/" folder under dataDir, which is passed in because DataDir is not
    // yet set during LoadSystemSettings.
    s.service_directory =
        NormalizeDir(ReadText(ini, QStringLiteral("service_directory"), dataDir + QStringLiteral("backup/")));
    s.service_mail = ReadText(ini, QStringLiteral("service_mail"));
    s.show_print_dialog = ReadBool(ini, QStringLiteral("show_print_dialog"), s.show_print_dialog);
    s.print_copies = ReadByte(ini, QStringLiteral("print_copies"), s.print_copies);
    s.receipt_type = ReadByte(ini, QStringLiteral("receipt_type"), s.receipt_type);
    s.print_direct = ReadBool(ini, QStringLiteral("print_direct"), s.print_direct);
    s.used_numbers = ReadByte(ini, QStringLiteral("used_numbers"), s.used_numbers);
    s.invoice_rows = ReadInt(ini, QStringLiteral("invoice_rows"), s.invoice_rows);
    s.proinvoice_rows = ReadInt(ini, QStringLiteral("proinvoice_rows"), s.proinvoice_rows);
    s.receipt_rows = ReadInt(ini, QStringLiteral("receipt_rows"), s.receipt_rows);
    s.protocol_rows = ReadInt(ini, QStringLiteral("protocol_rows"), s.protocol_rows);
    s.print_template_index = ReadInt(ini, QStringLiteral("print_template_index"), s.print_template_index);
    s.print_company_title_index =
        ReadInt(ini, QStringLiteral("print_company_title_index"), s.print_company_title_index);
    s.auto_fill_article_code_in_document =
        ReadInt(ini, QStringLiteral("auto_fill_article_code_in_document"), s.auto_fill_article_code_in_document);
    s.auto_fill_client_info_from_nap =
        ReadInt(ini, QStringLiteral("auto_fill_client_info_from_nap"), s.auto_fill_client_info_from_nap);
    s.check_client_eik = ReadBool(ini, QStringLiteral("check_client_eik"), s.check_client_eik);
    s.check_duplicate_clients = ReadBool(ini, QStringLiteral("check_duplicate_clients"), s.check_duplicate_clients);
    s.smtp_server = ReadText(ini, QStringLiteral("smtp_server"));
    s.smtp_account = ReadText(ini, QStringLiteral("smtp_account"));
    s.smtp_mail = ReadText(ini, QStringLiteral("smtp_mail"));
    s.smtp_reply_mail = ReadText(ini, QStringLiteral("smtp_reply_mail"));
    s.smtp_ssl = ReadBool(ini, QStringLiteral("smtp_ssl"), s.smtp_ssl);
    s.smtp_port = ReadInt(ini, QStringLiteral("smtp_port"), s.smtp_port);
    s.smtp_sign = ReadText(ini, QStringLiteral("smtp_sign"));
    s.smtp_ca_file = ReadText(ini, QStringLiteral("smtp_ca_file"));
    s.support_mail = ReadText(ini, QStringLiteral("support_mail"));
    s.shortcuts = ReadShortcuts(ini);
    s.dds_values = ReadDdsValues(ini);
    s.current_company_index = ReadInt(ini, QStringLiteral("current_company_index"), s.current_company_index);
    s.show_author_link = ReadBool(ini, QStringLiteral("show_author_link"), s.show_author_link);
    s.save_receipt_store_info = ReadBool(ini, QStringLiteral("save_receipt_store_info"), s.save_receipt_store_info);
    s.invoice_payment_bank_paid_status =
        ReadBool(ini, QStringLiteral("invoice_payment_bank_paid_status"), s.invoice_payment_bank_paid_status);
    s.protocol_payment_bank_paid_status =
        ReadBool(ini, QStringLiteral("protocol_payment_bank_paid_status"), s.protocol_payment_bank_paid_status);
    s.receipt_payment_bank_paid_status =
        ReadBool(ini, QStringLiteral("receipt_payment_bank_paid_status"), s.receipt_payment_bank_paid_status);
    s.hide_dds_zero_sum = ReadBool(ini, QStringLiteral("hide_dds_zero_sum"), s.hide_dds_zero_sum);
    s.export_documents_zip = ReadBool(ini, QStringLiteral("export_documents_zip"), s.export_documents_zip);
    s.delete_all_documents = ReadBool(ini, QStringLiteral("delete_all_documents"), s.delete_all_documents);
    // Read straight as a float, with no range check, unlike the integer keys.
    s.currency_fixing_eur = ini.ReadFloat(kMainSection, QStringLiteral("currency_fixing_eur"), s.currency_fixing_eur);
    // A port of 0 means the standard port for the chosen mode: 465 with SSL, 25 without. It must
    // come after smtp_ssl and smtp_port are read.
    if (s.smtp_port == 0)
        s.smtp_port = s.smtp_ssl ? 465 : 25;
    s.bankdocs_bank = ReadText(ini, QStringLiteral("bankdocs_bank"));
    s.bankdocs_office = ReadText(ini, QStringLiteral("bankdocs_office"));
    s.bankdocs_address = ReadText(ini, QStringLiteral("bankdocs_address"));
    s.bankdocs_company_name = ReadText(ini, QStringLiteral("bankdocs_company_name"));
    s.bankdocs_company_eik = ReadText(ini, QStringLiteral("bankdocs_company_eik"));
    s.bankdocs_company_phone = ReadText(ini, QStringLiteral("bankdocs_company_phone"));
    s.bankdocs_company_iban = ReadText(ini, QStringLiteral("bankdocs_company_iban"));
    s.bankdocs_company_account_id =
        ReadInt(ini, QStringLiteral("bankdocs_company_account_id"), s.bankdocs_company_account_id);
    // An export folder not set in the file defaults to the data folder.
    s.export_folder = NormalizeDir(ReadText(ini, QStringLiteral("export_folder"), dataDir));
    s.main_company_name = ReadText(ini, QStringLiteral("main_company_name"));
    s.main_company_eik = ReadText(ini, QStringLiteral("main_company_eik"));
    return s;
}

QString SettingsFileToRead()
{
    // A copy in LogDir wins even when the program folder has one too.
    const QString inLogDir = LogDir + kSettingsFileName;
    return QFile::exists(inLogDir) ? inLogDir : AppDir + kSettingsFileName;
}

QString SettingsFileToWrite()
{
    // Writes go only to DataDir's file, which may differ from the file SettingsFileToRead picks.
    return DataDir + kSettingsFileName;
}

namespace {

// When data_path names another folder, writes land in its file while start-up finds the first
// one: the keys written there lay over the first file's, which keeps everything else.
TIniFile SettingsIn(const QString &dataDir)
{
    // The overlay is skipped when dataDir is empty, when it does not exist, or when it is the same
    // file as the first one. Absolute paths are compared, so a relative and a full path to the
    // same file match.
    TIniFile ini(SettingsFileToRead());
    const QString dataFile = dataDir + kSettingsFileName;
    if (!dataDir.isEmpty() && QFileInfo(dataFile).absoluteFilePath() != QFileInfo(ini.Path()).absoluteFilePath()
        && QFile::exists(dataFile))
        ini.Overlay(TIniFile(dataFile), {kCompaniesSection});
    return ini;
}

} // namespace

TIniFile ReadSettingsFile()
{
    // Uses the current DataDir, so after LoadSystemSettings it gives the same view start-up read.
    return SettingsIn(DataDir);
}

// Works in two steps. data_path can only come from the first file, since the overlay needs that
// folder to find its file; an empty result falls back to LogDir.
void LoadSystemSettings()
{
    const TIniFile first(SettingsFileToRead());
    QString dataDir = NormalizeDir(first.ReadString(kMainSection, QStringLiteral("data_path"), LogDir));
    if (dataDir.isEmpty())
        dataDir = LogDir;
    const TIniFile ini = SettingsIn(dataDir);

    // SysSettings is filled before DataDir is assigned, which is why ReadSystemSettings takes the
    // folder as a parameter.
    SysSettings = ReadSystemSettings(ini, dataDir);
    DataDir = dataDir;
    // db_path is read from the overlaid settings. It defaults to the data folder, and an empty
    // value also falls back to it.
    DbDir = NormalizeDir(ini.ReadString(kMainSection, QStringLiteral("db_path"), DataDir));
    if (DbDir.isEmpty())
        DbDir = DataDir;
    Log.Write(QStringLiteral("Приложна директория: ") + DataDir);
    Log.Write(QStringLiteral("DB директория: ") + DbDir);
    // The two folder lines are written before log_file takes effect.
    Log.SetEnabled(SysSettings.log_file);

    // Runs last, with SysSettings already filled.
    BuildCompanies(ini, SysSettings);
}

namespace {

// Each call reads, changes and saves DataDir's file as a whole, and keys it does not touch keep
// their values. Writing several keys with one call saves the file once instead of once per key.
template <typename Change>
void ChangeSettingsFile(Change change)
{
    TIniFile ini(SettingsFileToWrite());
    change(ini);
    ini.Save();
}

} // namespace

void WriteSettingText(const QString &section, const QString &key, const QString &value)
{
    ChangeSettingsFile([&](TIniFile &ini) { ini.WriteString(section, key, value); });
}

void WriteSettingInteger(const QString &section, const QString &key, qint64 value)
{
    WriteSettingText(section, key, QString::number(value));
}

void WriteSettingBool(const QString &section, const QString &key, bool value)
{
    // Stored as "1" or "0".
    WriteSettingText(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void WriteSettingFloat(const QString &section, const QString &key, double value)
{
    // Shortest text that reads back as the same double.
    WriteSettingText(section, key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void WriteSettingTexts(const QString &section, const QStringList &keys, const QStringList &values)
{
    ChangeSettingsFile([&](TIniFile &ini) {
        // Pairs keys with values up to the shorter list. With 3 keys and 2 values, only the first
        // 2 keys are written.
        for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i)
            ini.WriteString(section, keys[i], values[i]);
    });
}

void EraseSettingsSection(const QString &section)
{
    // The emptied header stays, so the same section of the first file cannot show through.
    ChangeSettingsFile([&](TIniFile &ini) { ini.ClearSection(section); });
}

void ReplaceSettingsSection(const QString &section, const QStringList &keys, const QStringList &values)
{
    ChangeSettingsFile([&](TIniFile &ini) {
        // Clearing and refilling happen before the single Save, so the saved file never holds the
        // section emptied but not yet refilled.
        ini.ClearSection(section);
        for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i)
            ini.WriteString(section, keys[i], values[i]);
    });
}
