"""The list and report templates, the client card and the two payment forms."""
from xmlparts import memo, picture, line, band, report
import forms

STRIP = '#2f3e4e'
RULE = '#8c8c8c'

LISTS = [
    # name, margins, orientation, title, columns (heading, object, weight, align, grows), extra summary
    ('REP_DOCUMENTS', (25, 13, 10, 10), 'portrait', 'Списък с издадени документи',
     [('НОМЕР', 'memNumber', 22, 'left', False), ('ДАТА', 'memDocDate', 20, 'center', False),
      ('КЛИЕНТ', 'memClient', 0, 'left', True), ('ДАН. ОСНОВА', 'memPriceBase', 24, 'right', False),
      ('ДДС', 'memDDS', 20, 'right', False), ('ОБЩО', 'memSum', 24, 'right', False)], None),
    ('REP_REP_DOCUMENTS', (25, 13, 10, 10), 'portrait', 'Списък с издадени документи',
     [('НОМЕР', 'memNumber', 20, 'left', False), ('ДАТА', 'memDocDate', 18, 'center', False),
      ('КЛИЕНТ', 'memClient', 0, 'left', True), ('ДАН.ОСНОВА', 'memPriceBase', 22, 'right', False),
      ('ДДС', 'memDDS', 19, 'right', False), ('ОБЩО', 'memSum', 22, 'right', False),
      ('ДОКУМЕНТ', 'memDocument', 22, 'left', True)],
     ('ОБЩО:', {'memPriceBase': 'memPriceBaseSum', 'memDDS': 'memDDSSum', 'memSum': 'memSumSum'})),
    ('REP_ARTICLES', (25, 13, 10, 10), 'portrait',
     'Списък с наименованията, цените и мерните единици на стоките и услугите, които използвате във вашите документи.',
     [('НАИМЕНОВАНИЕ НА СТОКИТЕ / УСЛУГИТЕ', 'memName', 0, 'left', True), ('МЯРКА', 'memMeasure', 20, 'center', False),
      ('ЦЕНА', 'memPrice', 24, 'right', False), ('КАТ. НОМЕР', 'memCode', 30, 'left', True)], None),
    ('REP_CLIENTS', (25, 13, 10, 10), 'portrait',
     'Списък с информация за клиентите, които използвате във вашите документи.',
     [('ИМЕ НА КЛИЕНТ', 'memName', 0, 'left', True), ('Населено място', 'memPlace', 32, 'left', True),
      ('ЕИК / ЕГН', 'memEIK', 26, 'left', False), ('ТЕЛЕФОН', 'memPhone', 30, 'left', True)], None),
    ('REP_ACCOUNTS', (25, 13, 10, 10), 'portrait',
     'Списък с банковите сметки, които използвате във вашите документи.',
     [('IBAN', 'memIBAN', 62, 'left', False), ('БАНКА', 'memBank', 0, 'left', True), ('BIC', 'memBIC', 24, 'left', False)],
     None),
    ('REP_QUANTITIES', (20, 10, 10, 10), 'portrait', 'Списък с текущите наличности на стоките',
     [('НАИМЕНОВАНИЕ НА СТОКАТА', 'memName', 0, 'left', True), ('КОД', 'memCode', 24, 'left', True),
      ('НАЛИЧНОСТ', 'memQuantity', 22, 'right', False), ('МЯРКА', 'memMeasure', 16, 'center', False),
      ('ДОСТ. ЦЕНА', 'memPriceBase', 22, 'right', False), ('ЦЕНА', 'memPrice', 22, 'right', False)], None),
    ('REP_QUANTITIES_EXTENDED', (20, 10, 10, 10), 'portrait', None,
     [('НАИМЕНОВАНИЕ НА СТОКАТА', 'memName', 0, 'left', True), ('НАЧ. НАЛИЧНОСТ', 'memStartQuantity', 22, 'right', False),
      ('ВПИСАНО', 'memQuantityIn', 20, 'right', False), ('ИЗПИСАНО', 'memQuantityOut', 20, 'right', False),
      ('КР. НАЛИЧНОСТ', 'memEndQuantity', 22, 'right', False), ('МЯРКА', 'memMeasure', 16, 'center', False)], None),
    ('REP_STORE_CONDITION', (15, 15, 15, 10), 'landscape', 'Търговско състояние на склада',
     [('НАИМЕНОВАНИЕ НА СТОКАТА', 'memName', 0, 'left', True), ('НАЛИЧНОСТ', 'memQuantity', 22, 'right', False),
      ('ДОСТ. ЦЕНА', 'memPriceBase', 22, 'right', False), ('ПРОД. ЦЕНА', 'memPrice', 22, 'right', False),
      ('ИНВЕСТИЦИЯ', 'memSumPriceBase', 25, 'right', False), ('ВЪЗВРЪЩАЕМОСТ', 'memSumPrice', 33, 'right', False),
      ('ЧИСТА ПЕЧАЛБА', 'memGain', 25, 'right', False), ('ПОЯСНЕНИЯ', 'memNotes', 38, 'left', True)],
     ('', {'memSumPriceBase': 'memTotalSumPriceBase', 'memSumPrice': 'memTotalSumPrice', 'memGain': 'memTotalGain'})),
]


def page_width(margins, orientation):
    return (297 if orientation == 'landscape' else 210) - margins[0] - margins[1]


def strip(W, y, h):
    return [memo('shpStrip' if y == 0 else 'shpFooterStrip', 0, y, W, h, '', fill=STRIP),
            memo('memPage' if y == 0 else 'memFooterPage', W - 30, y, 28, h, '[Page]', color='#ffffff', size=7,
                 style='bold', align='right', valign='center', font='DejaVu Sans')]


def list_template(name, margins, orientation, title, cols, extra):
    W = page_width(margins, orientation)
    fixed = sum(c[2] for c in cols)
    growing = [c for c in cols if c[2] == 0]
    free = (W - fixed) / len(growing)
    edges, x = [], 0
    for c in cols:
        w = c[2] or free
        edges.append((x, w))
        x += w
    top = strip(W, 0, 5)
    if title is not None:
        top += [
            memo('memCaption', 0, 7, 46, 9, 'СПРАВКА', size=17, style='bold', font='DejaVu Sans', valign='center'),
            memo('memDate', 0, 16, 46, 5, '', size=8, color='#404040'),
            picture('imgBar', 48, 7.5, 1.6, 13, 'REPORT_BAR', keep_aspect=False),
            memo('memReportTitle', 52, 7, W - 52, 14, title, size=10.5, style='bold', font='DejaVu Sans',
                 valign='center', stretch=True),
        ]
        title_h = 24
    else:
        top += [
            picture('imgBar', 0, 7.5, 1.6, 9, 'REPORT_BAR', keep_aspect=False),
            memo('memTitle', 4, 7, W - 4, 10, '', size=11, style='bold', font='DejaVu Sans', valign='center',
                 stretch=True),
        ]
        title_h = 19
    headings = [memo('memHead_' + c[1][3:], ex, 0, ew, 9, c[0], size=7, style='bold', font='DejaVu Sans',
                     align='center' if c[3] == 'center' else c[3], valign='center', frame='top bottom', padding=1,
                     frame_width=0.3)
                for c, (ex, ew) in zip(cols, edges)]
    rows = [memo(c[1], ex, 0, ew, 5, '', align=c[3], stretch=c[4], frame='bottom', frame_color=RULE,
                 frame_width=0.15, stretch_to_band=True, padding=1)
            for c, (ex, ew) in zip(cols, edges)]
    summary = []
    y = 1.5
    if extra:
        caption, totals = extra
        first = min(edges[i][0] for i, c in enumerate(cols) if c[1] in totals)
        if caption:
            summary.append(memo('memTotalCaption', 0, y, first, 5, caption, style='bold', align='right'))
        for c, (ex, ew) in zip(cols, edges):
            if c[1] in totals:
                summary.append(memo(totals[c[1]], ex, y, ew, 5, '', style='bold', align='right', frame='top',
                                    frame_width=0.3))
        y += 7
    summary += [memo('memCount', 0, y, W / 2, 5, '', size=8),
                memo('memOrder', W / 2, y, W / 2, 5, '', size=8, align='right')]
    bands = [
        band('bndTitle', 'title', title_h, top),
        band('bndPageHeader', 'pageheader', 9, headings),
        band('bndMaster', 'masterdata', 5, rows, rows=1),
        band('bndSummary', 'summary', y + 6, summary),
        band('bndPageFooter', 'pagefooter', 7, strip(W, 2, 5)),
    ]
    return name, report(name, margins, bands, 'Liberation Sans', 8, orientation=orientation)


def client_card():
    W = 172
    title = [
        picture('imgIcon', 0, 0, 14, 14, 'REPORT_CLIENT_ICON'),
        memo('memCaption', 17, 0, 100, 5, 'кратка справка', size=8, color='#606060', font='DejaVu Sans'),
        memo('memTitle', 17, 5, W - 17, 9, '', size=14, style='bold', font='DejaVu Sans', stretch=True),
        line('lnSeparator', 0, 17, W, 17, width=0.4, color=STRIP),
    ]
    left = [('memName', 'Име на фирма:'), ('memEIK', 'ЕИК:'), ('memDDS', 'ИН по ДДС:'), ('memFace', 'М.О.Л.:'),
            ('memReceiver', 'Получател:'), ('memPlace', 'Населено място:'), ('memAddress', 'Данъчен адрес:'),
            ('memAddressMail', 'Адрес за кореспонденция:')]
    y = 21
    for obj, label in left:
        title.append(memo(obj, 0, y, 96, 5.5, label, size=9, stretch=True))
        y += 5.5
    title += [
        picture('imgBankCaption', 100, 21, 72, 6.5, 'REPORT_CAPTION', keep_aspect=False),
        memo('memBankCaption', 103, 21, 69, 6.5, 'БАНКИРАНЕ', style='bold', color='#ffffff', valign='center',
             font='DejaVu Sans', size=8.5),
        picture('imgBank', 100, 29.5, 34, 12, '', visible=False),
        memo('memBank', 100, 43, 72, 5.5, '', size=9, stretch=True),
        memo('memIBAN', 100, 48.5, 72, 5.5, '', size=9, stretch=True),
        memo('memBIC', 100, 54, 72, 5.5, '', size=9, stretch=True),
        memo('memSite', 100, 59.5, 72, 5.5, '', size=9, stretch=True, color='#1f4e8c'),
    ]
    data = [
        memo('memPhone', 0, 0, 96, 5.5, 'Телефон:', size=9, stretch=True),
        memo('memMail', 0, 5.5, 96, 5.5, 'E-mail адрес:', size=9, stretch=True),
        picture('imgNotesCaption', 100, 0, 72, 6.5, 'REPORT_CAPTION', keep_aspect=False, visible=False),
        memo('memNotesCaption', 103, 0, 69, 6.5, 'ДОПЪЛНИТЕЛНА ИНФОРМАЦИЯ', style='bold', color='#ffffff',
             valign='center', font='DejaVu Sans', size=8.5, visible=False),
        memo('memNotes', 100, 8, 72, 5.5, '', size=9, stretch=True),
    ]
    bands = [band('bndTitle', 'title', max(y, 66) + 2, title), band('MasterData1', 'masterdata', 15, data, rows=1)]
    return 'REP_CLIENT', report('REP_CLIENT', (25, 13, 10, 10), bands, 'Liberation Sans', 9)


def payment_template(kind):
    form = forms.FORMS[kind]
    name = 'REP_PAYMENT_DOCUMENT_BG_' + kind
    objs = [picture('pvBackground', 0, 0, forms.WIDTH, form['height'], 'PAYMENT_DOCUMENT_BG_' + kind,
                    keep_aspect=False)]
    for field in form['fields']:
        fname, x, y, w, h = field[:5]
        opts = dict(field[5]) if len(field) > 5 else {}
        objs.append(memo(fname, x, y, w, h, opts.pop('text', ''), valign='center', **opts))
    for tick in form.get('ticks', []):
        tname, x, y = tick
        objs.append(picture(tname, x, y, 3.2, 3.2, 'REPORT_TICK', visible=False))
    sy = form['height'] + 3
    objs.append(picture('imgScissors', 0, sy, forms.WIDTH, 5, 'REPORT_SCISSORS', keep_aspect=False))
    bands = [band('bndMaster', 'masterdata', sy + 9, objs, rows=2)]
    return name, report(name, (6, 6, 23, 10), bands, 'Liberation Sans', 9)


def all_templates():
    for entry in LISTS:
        yield list_template(*entry)
    yield client_card()
    yield payment_template('NOTE')
    yield payment_template('ORDER')
