"""The six document templates: layouts T1, T2, T3, each in Bulgarian and English."""
from xmlparts import memo, picture, line, band, report

DOTS = '.' * 60
PROVIDER = {
    'bg': 'Документът е съставен с ВЕЛМОРАНТИС – програма за фактуриране и склад',
    'en': 'This document was issued with ВЕЛМОРАНТИС invoicing and store software',
}
SILVER = '#c0c0c0'


def labels(lang, t):
    """Label texts per object; t is 1, 2 or 3."""
    bg = lang == 'bg'
    pick = lambda *v: v[t - 1]
    L = {
        'memInvoiceN': '№',
        'memInvoiceDate': pick('Дата:', 'Дата на издаване:', 'дата на издаване:') if bg else pick('Date:', 'Date:', 'date:'),
        'memEventDate': (('Събитие:' if t == 1 else 'Дата на данъчното събитие на доставката, или датата, на която е получено плащането:')
                         if bg else 'Due date:'),
        'memPlaceTxt': 'Място на сделката:' if bg else 'Place of transaction:',
        'memClient': 'ПОЛУЧАТЕЛ' if bg else 'CUSTOMER',
        'memCompany': 'ДОСТАВЧИК' if bg else 'CONTRACTOR',
        'memClientName': pick('Име:', 'Име:', 'Получател:') if bg else pick('Company:', 'Company:', 'Customer:'),
        'memCompanyName': pick('Име:', 'Име:', 'Доставчик:') if bg else pick('Company:', 'Company:', 'Contractor:'),
        'Address': 'Адрес:' if bg else 'Address:',
        'EIK': 'ЕИК:' if bg else pick('Company No.:', 'Company No.:', 'Contact No.:'),
        'DDS': 'ИН по ДДС:' if bg else pick('Tax ID/VAT No.:', 'Tax ID / VAT No.:', 'Tax ID / VAT No.:'),
        'Face': 'МОЛ:' if bg else 'Contact Name:',
        'Phone': 'Телефон:' if bg else 'Phone:',
        'memCompanyAddressMail': 'Адрес за кореспонденция:',
        'headings': (['№', 'НАИМЕНОВАНИЕ НА СТОКИТЕ / УСЛУГИТЕ', 'КОЛ-ВО', 'МЯРКА', 'ЕД. ЦЕНА', 'СТОЙНОСТ'] if bg else
                     (['№', 'Description of Goods / Services', 'Quantity', 'Unit of Measure', 'Unit Value', 'Total Value'] if t == 1 else
                      ['№', 'DESCRIPTION OF GOODS / SERVICES', 'QUANTITY', 'MEASURE', 'UNIT VALUE', 'TOTAL VALUE'])),
        'base': 'Данъчна основа:' if bg else 'Sub-Total:',
        'vat': 'ДДС (20%):' if bg else 'VAT (20%):',
        'due': 'СУМА ЗА ПЛАЩАНЕ:' if bg else 'TOTAL AMOUNT:',
        'Memo12': (('Словом:' if t == 1 else 'Сумата словом:') if bg else 'Amount in words:'),
        'memDigitsCaption': '<b>Сумата словом:</b>' if bg else '<b>Amount in words:</b>',
        'memPayment': 'Начин на плащане:' if bg else 'Payment method:',
        'memBank': ('<b>Банка:</b>' if t == 3 else 'Банка:') if bg else ('<b>Bank:</b>' if t == 3 else 'Bank:'),
        'memIBAN': 'IBAN:',
        'memBIC': 'BIC/SWIFT:',
        'memPayUntil': (('Срок на извършване на<br>плащането:' if t == 1 else 'Срок на извършване на плащането:') if bg
                        else pick('Expiry Date:', 'Expiry date:', 'Expiry date:')),
        'memReceiverTitle': (('Стоката (услугата) получена от:' if t == 1 else 'Стоката (услугата) е получена от:') if bg else 'Buyer:'),
        'memReceiverSignTitle': (('Подпис:' if t == 1 else 'Подпис на получателя:') if bg else 'Signature:'),
        'memReceiverSignBottom': ('(подпис на получателя)' if bg else "(buyer's signature)") if t == 1 else '',
        'memCreatorTitle': pick('Съставител:', 'Съставител на документа:', 'Съставител:') if bg else 'Seller:',
        'memCreatorSignTitle': (('Подпис:' if t == 1 else 'Подпис и печат:') if bg else
                                ('Signature:' if t == 1 else 'Signature and Stamp:')),
        'memCreatorSignBottom': ('(подпис и печат)' if bg else "(seller's signature / stamp)") if t == 1 else '',
        'memProvider': PROVIDER[lang],
    }
    return L


def party_block(prefix, L, x, y, w, with_mail=False, row=4.6):
    """Name, address, EIK, VAT number, contact person and phone of one party, stacked."""
    objs = []
    fields = [('Name', L['mem%sName' % prefix], 2), ('Address', L['Address'], 2), ('EIK', L['EIK'], 1),
              ('DDS', L['DDS'], 1), ('Face', L['Face'], 1), ('Phone', L['Phone'], 1)]
    for key, label, lines in fields:
        h = row if lines == 1 else row
        objs.append(memo('mem%s%s' % (prefix, key), x, y, w, h, label, stretch=True))
        y += h
    if with_mail:
        objs.append(memo('memCompanyAddressMail', x, y, w, row, L['memCompanyAddressMail'], stretch=True, visible=False))
        y += row
    return objs, y


def columns(t, width):
    """Column edges of the rows table: №, name, quantity, measure, unit price, value."""
    widths = [8, 0, 17, 17, 24, 25]
    widths[1] = width - sum(widths)
    xs, x = [], 0
    for w in widths:
        xs.append((x, w))
        x += w
    return xs


def header_band(t, L, width):
    cols = columns(t, width)
    names = ['memArticleN', 'memArticleName', 'memArticleQuantity', 'memArticleMeasure', 'memArticlePrice', 'memArticleSum']
    objs = []
    for (x, w), name, text in zip(cols, names, L['headings']):
        objs.append(memo(name, x, 0, w, 8, text, size=7, style='bold', align='center', valign='center',
                         fill=None if t == 1 else SILVER, frame='all' if t != 3 else 'top bottom',
                         frame_width=0.2))
    return band('Header1', 'header', 8, objs, reprint=True)


def master_band(t, width):
    cols = columns(t, width)
    frame = 'left right bottom' if t != 3 else 'bottom'
    fcolor = '#000000' if t != 3 else '#9a9a9a'
    cells = [('memLine', '[Line#]', 'center', {}), ('memAName', '', 'left', {'stretch': True}),
            ('memAQuantity', '', 'right', {}), ('memAMeasure', '', 'center', {'html': True}),
            ('memAPrice', '', 'right', {'stretch': True}), ('memASum', '', 'right', {})]
    objs = []
    # The name is last, as the row filler expects to be called for it last.
    order = [0, 2, 3, 4, 5, 1]
    for i in order:
        (x, w), (name, text, align, extra) = cols[i], cells[i]
        objs.append(memo(name, x, 0, w, 5.2, text, align=align, frame=frame, frame_color=fcolor,
                         stretch_to_band=True, **extra))
    return band('bndMaster', 'masterdata', 5.2, objs, rows=1)


def totals(L, x, y, lw=38, vw=26, fill=None):
    objs = [
        memo('memSumCaption', x, y, lw, 5, L['base'], align='right', valign='center'),
        memo('memSum', x + lw, y, vw, 5, '', align='right', valign='center', style='bold', frame='all'),
        memo('memDDSPercent', x, y + 5, lw, 5, L['vat'], align='right', valign='center'),
        memo('memDDS', x + lw, y + 5, vw, 5, '', align='right', valign='center', style='bold', frame='all'),
        memo('memAllCaption', x, y + 10, lw, 5.5, L['due'], align='right', valign='center', style='bold'),
        memo('memAll', x + lw, y + 10, vw, 5.5, '', align='right', valign='center', style='bold', frame='all',
             fill=fill),
    ]
    return objs


def payment_block(L, x, y, w, t, collapse):
    cap = 34
    objs = [
        memo('memPayment', x, y, cap, 4.6, L['memPayment']),
        memo('memPaymentMethod', x + cap, y, w - cap, 4.6, '', style='bold'),
        memo('memBank', x, y + 4.6, w, 4.6, L['memBank'], visible=False, stretch=True, collapse=collapse, html=(t == 3)),
        memo('memIBAN', x, y + 9.2, w, 4.6, L['memIBAN'], visible=False, collapse=collapse),
        memo('memBIC', x, y + 13.8, w, 4.6, L['memBIC'], visible=False, collapse=collapse),
    ]
    return objs, y + 18.4


def signatures(L, width, y, t):
    half = width / 2
    objs = []
    for i, who in enumerate(('Receiver', 'Creator')):
        x = 0 if i == 0 else half + 4
        w = half - 4
        cap = 22 if t == 1 else 36
        objs += [
            memo('mem%sTitle' % who, x, y, w, 4.6, L['mem%sTitle' % who]),
            memo('mem%s' % who, x, y + 4.6, w, 4.6, '', style='bold'),
            memo('mem%sSignTitle' % who, x, y + 11, cap, 4.6, L['mem%sSignTitle' % who]),
            memo('mem%sSign' % who, x + cap, y + 11, w - cap, 4.6, DOTS, wrap=False),
            memo('mem%sSignBottom' % who, x + cap, y + 15.2, w - cap, 3.8, L['mem%sSignBottom' % who],
                 size=6.5, align='center', visible=(t == 1)),
        ]
    return objs, y + 19.5


def code_block(width, y):
    objs = [
        memo('memCode1', width - 62, y, 48, 3.4, '', size=6.5, style='bold', align='right', visible=False),
        memo('memCode2', width - 62, y + 3.4, 48, 3.4, '', size=6.5, style='bold', align='right', visible=False),
    ]
    for i in range(6):
        objs.append(picture('imgCode%d' % (i + 1), width - 11.6, y + i * 2, 11.6, 1, '', visible=False,
                            keep_aspect=False))
    return objs


def cut_marks(width, y):
    return [line('lvEndLeft', 0, y, 3, y, width=0.3, visible=False),
            line('lvEndRight', width - 3, y, width, y, width=0.3, visible=False)]


def t1(lang):
    L = labels(lang, 1)
    W = 172
    red = '#d01010'
    title = [
        memo('memInvoiceTitle', 0, 0, W, 12, '', size=16, style='bold', align='right', valign='center'),
        picture('imgLogo', W - 50, 0, 50, 14, '', visible=False),
        line('lnTop', 0, 15, W, 15, width=0.4),
        memo('memClient', 0, 18, 60, 5.5, L['memClient'], style='bold', align='center', valign='center',
             color='#ffffff', fill='#000000'),
        memo('memCompany', W - 60, 18, 60, 5.5, L['memCompany'], style='bold', align='center', valign='center',
             color='#ffffff', fill='#000000'),
        memo('memInvoiceType', 62, 18, 48, 6, '', size=11, style='bold', align='center', stretch=True),
        memo('memInvoiceN', 62, 25, 8, 7, L['memInvoiceN'], size=14, style='bold', color=red, valign='center',
             align='right'),
        memo('memInvoiceNumber', 70, 25, 40, 7, '', size=14, style='bold', color=red, valign='center', wrap=False),
        memo('memInvoiceDate', 62, 33, 48, 4.6, L['memInvoiceDate'], align='center', stretch=True),
        memo('memEventDate', 62, 37.6, 48, 4.6, L['memEventDate'], align='center', stretch=True),
        memo('memProinvoice', 62, 42.2, 48, 4.6, '', align='center', stretch=True, visible=False, collapse=True),
        memo('memPlaceTxt', 62, 46.8, 48, 4.6, L['memPlaceTxt'], align='center'),
        memo('memPlace', 62, 51.4, 48, 4.6, '', align='center', style='bold', stretch=True),
    ]
    objs, _ = party_block('Client', L, 0, 24, 60)
    title += objs
    objs, _ = party_block('Company', L, W - 60, 24, 60)
    title += objs
    footer = totals(L, W - 64, 1.5)
    footer += [
        memo('Memo12', 0, 1.5, 22, 5, L['Memo12']),
        memo('memDigits', 22, 1.5, W - 88, 5, '', style='bold', stretch=True),
        memo('memNullValue', 0, 18, W, 4.6, '', stretch=True, collapse=True),
        memo('memReason', 0, 22.6, W, 4.6, '', stretch=True, collapse=True, visible=False),
        memo('memPaymentNote', 0, 27.2, W, 4.6, '', stretch=True, collapse=True, visible=False),
    ]
    summary, y = payment_block(L, 0, 2, 96, 1, collapse=False)
    summary += [
        memo('memPayUntil', 100, 2, W - 100, 9.2, L['memPayUntil'], html=True, visible=False, stretch=True),
        picture('imgBank', W - 34, 11.5, 34, 12, '', visible=False),
    ]
    sig, y = signatures(L, W, 24, 1)
    summary += sig
    summary += [memo('memProvider', 0, y + 3, W - 64, 4, L['memProvider'], size=6, color='#606060')]
    summary += code_block(W, y + 2)
    bands = [
        band('bndTitle', 'title', 60, title),
        header_band(1, L, W),
        master_band(1, W),
        band('Footer1', 'footer', 32, footer),
        band('bndSummary', 'summary', y + 15, summary),
    ]
    name = 'REP_DOCUMENT' if lang == 'bg' else 'REP_DOCUMENT_EN'
    return name, report(name, (25, 13, 10, 10), bands, 'DejaVu Sans', 8)


def t2(lang):
    L = labels(lang, 2)
    W = 172
    title = [
        picture('imgLogo', W - 50, 0, 50, 14, '', visible=False),
        memo('shpClientBox', 0, 16, 62, 39, '', frame='all', frame_width=0.3, stretch_to_band=True, shift=False),
        memo('shpCompanyBox', W - 62, 16, 62, 39, '', frame='all', frame_width=0.3, stretch_to_band=True, shift=False),
        memo('memClient', 0, 16, 62, 5.5, L['memClient'], style='bold', align='center', valign='center',
             fill=SILVER, frame='bottom', frame_width=0.3),
        memo('memCompany', W - 62, 16, 62, 5.5, L['memCompany'], style='bold', align='center', valign='center',
             fill=SILVER, frame='bottom', frame_width=0.3),
        memo('memInvoiceType', 64, 16, 44, 6, '', size=11, style='bold', align='center', stretch=True),
        memo('memInvoiceN', 63, 23.5, 8, 7.5, L['memInvoiceN'], size=14, style='bold', valign='center', align='right'),
        memo('memInvoiceNumber', 71, 23.5, 38, 7.5, '', size=14, style='bold', valign='center', wrap=False),
        memo('memInvoiceDate', 64, 32, 44, 4.6, L['memInvoiceDate'], align='center', stretch=True),
        memo('memProinvoice', 64, 36.6, 44, 4.6, '', align='center', stretch=True, visible=False, collapse=True),
        memo('memPlaceTxt', 64, 41.2, 44, 4.6, L['memPlaceTxt'], align='center'),
        memo('memPlace', 64, 45.8, 44, 4.6, '', align='center', style='bold', stretch=True),
    ]
    objs, _ = party_block('Client', L, 1, 22.5, 60)
    title += objs
    objs, _ = party_block('Company', L, W - 61, 22.5, 60, with_mail=(lang == 'bg'))
    title += objs
    footer = totals(L, W - 64, 1.5, fill=SILVER)
    footer += [
        memo('Memo12', 0, 1.5, 28, 5, L['Memo12']),
        memo('memDigits', 28, 1.5, W - 94, 5, '', style='bold', stretch=True),
        memo('memEventDate', 0, 8, W - 66, 4.6, L['memEventDate'], stretch=True),
    ]
    objs, y = payment_block(L, 0, 18, W - 66, 2, collapse=True)
    footer += objs
    footer += [
        memo('memPayUntil', 0, y, W - 66, 4.6, L['memPayUntil'], html=True, visible=False, stretch=True, collapse=True),
        memo('memNullValue', 0, y + 5, W, 4.6, '', stretch=True, collapse=True),
        memo('memReason', 0, y + 9.6, W, 4.6, '', stretch=True, collapse=True, visible=False),
        memo('memPaymentNote', 0, y + 14.2, W, 4.6, '', stretch=True, collapse=True, visible=False),
    ]
    footer_h = y + 19.8
    summary, y = signatures(L, W, 3, 2)
    summary += [memo('memProvider', 0, y + 3, W - 64, 4, L['memProvider'], size=6, color='#606060')]
    summary += code_block(W, y + 1)
    if lang == 'bg':
        summary += cut_marks(W, y + 14)
    bands = [
        band('bndTitle', 'title', 57, title),
        header_band(2, L, W),
        master_band(2, W),
        band('bndFooter', 'footer', footer_h, footer, keep_with_data=True),
        band('bndSummary', 'summary', y + 14, summary),
    ]
    name = 'REP_DOCUMENT_2' if lang == 'bg' else 'REP_DOCUMENT_EN_2'
    return name, report(name, (25, 13, 4, 0), bands, 'DejaVu Sans', 8)


def t3(lang):
    L = labels(lang, 3)
    W = 190
    title = [
        memo('memInvoiceType', 0, 0, 110, 8, '', size=15, style='bold', valign='center', stretch=True),
        memo('memInvoiceTitle', 110, 0, 80, 8, '', size=13, style='bold', align='right', valign='center', stretch=True),
        line('lnTitle', 0, 9.5, W, 9.5, width=0.6),
        memo('memInvoiceN', 80, 12, 7, 7, L['memInvoiceN'], size=15, style='bold', valign='center'),
        memo('memInvoiceNumber', 87, 12, 31, 7, '', size=15, style='bold', valign='center', wrap=False),
        memo('memInvoiceDate', 78, 19.5, 40, 4.6, L['memInvoiceDate'], align='center', stretch=True),
        memo('memProinvoice', 78, 24.1, 40, 4.6, '', align='center', stretch=True, visible=False),
        memo('memPlace', 78, 28.7, 40, 4.6, '', align='center', stretch=True),
    ]
    objs, _ = party_block('Client', L, 0, 12, 76, row=4.4)
    title += objs
    objs, _ = party_block('Company', L, W - 70, 12, 70, row=4.4)
    title += objs
    footer = totals(L, W - 66, 1.5, lw=38, vw=28, fill=SILVER)
    footer += [
        memo('memDigitsCaption', 0, 1.5, W - 70, 5, L['memDigitsCaption'], html=True, stretch=True),
        memo('memEventDate', 0, 7, W - 70, 4.4, L['memEventDate'], stretch=True),
    ]
    objs, y = payment_block(L, 0, 18, W - 70, 3, collapse=True)
    footer += objs
    footer += [
        memo('memPayUntil', 0, y, W - 70, 4.4, L['memPayUntil'], html=True, visible=False, stretch=True, collapse=True),
        memo('memNullValue', 0, y + 5, W, 4.4, '', stretch=True, collapse=True),
        memo('memReason', 0, y + 9.4, W, 4.4, '', stretch=True, collapse=True, visible=False),
        memo('memPaymentNote', 0, y + 13.8, W, 4.4, '', stretch=True, collapse=True, visible=False),
    ]
    footer_h = y + 19
    summary, y = signatures(L, W, 3, 3)
    summary += [memo('memProvider', 0, y + 2, W, 4.2, L['memProvider'], size=6.5, style='italic', fill=SILVER,
                     align='center', valign='center')]
    summary += cut_marks(W, y + 10)
    bands = [
        band('bndTitle', 'title', 40, title),
        header_band(3, L, W),
        master_band(3, W),
        band('bndFooter', 'footer', footer_h, footer, keep_with_data=True),
        band('bndSummary', 'summary', y + 10, summary),
    ]
    name = 'REP_DOCUMENT_3' if lang == 'bg' else 'REP_DOCUMENT_EN_3'
    return name, report(name, (10, 10, 10, 0), bands, 'Liberation Sans Narrow', 9)


def all_templates():
    for lang in ('bg', 'en'):
        for make in (t1, t2, t3):
            yield make(lang)
