"""The two bank forms: one table gives both the drawn boxes and the template's value objects."""
from xmlparts import svg, svg_text, svg_rect, svg_line

WIDTH = 196
MONO = 'Liberation Mono'
MONO_SIZE = 10  # points
ADVANCE = 0.6 * MONO_SIZE * 25.4 / 72  # mm per character of the monospaced font
PADDING = 0.5
INK = '#1f3b63'


def cell_offsets(count, grouped):
    """Where each character of a spaced IBAN or BIC starts, from the text's left edge."""
    return [i * 2 * ADVANCE + ((i // 4) * ADVANCE if grouped else 0) for i in range(count)]


def rows_layout(step, rows):
    fields, boxes, ticks, captions = [], [], [], []
    for index, row in enumerate(rows):
        top = index * step
        box_y, box_h = top + step * 0.29, step * 0.6
        for item in row:
            kind = item[0]
            if kind == 'field':
                _, name, x, w, label, opts = item
                boxes.append((x, box_y, w, box_h, label, opts.get('cells')))
                o = {k: v for k, v in opts.items() if k != 'cells'}
                if opts.get('cells'):
                    o.update(font=MONO, size=MONO_SIZE, wrap=False, padding=PADDING)
                fields.append((name, x, box_y, w, box_h, o))
            elif kind == 'caption':
                _, name, x, w, text = item
                fields.append((name, x, box_y, w, box_h, {'text': text, 'size': 8, 'align': 'center'}))
            elif kind == 'ticks':
                _, prefix, x, label = item
                captions.append((x, box_y, label))
                ticks.append(('img%sForeignerYes' % prefix, x + 8.3, box_y + 1.3))
                ticks.append(('img%sForeignerNo' % prefix, x + 20.3, box_y + 1.3))
            elif kind == 'title':
                _, text = item
                captions.append(('title', top, text))
    return fields, boxes, ticks, captions


def field(name, x, w, label, **opts):
    return ('field', name, x, w, label, opts)


IBAN_W = 22 * 2 * ADVANCE + 5 * ADVANCE + 2 * PADDING + 1
BIC_W = 8 * 2 * ADVANCE + 2 * PADDING + 1

NOTE_ROWS = [
    [field('memBankName', 2, 84, 'ДО (БАНКА)'), field('memOffice', 88, 56, 'КЛОН'), ('title', 'ВНОСНА БЕЛЕЖКА')],
    [field('memAddress', 2, 120, 'АДРЕС'), field('memDate', 124, 70, 'ДАТА НА ПРЕДСТАВЯНЕ')],
    [field('memClientName', 2, 192, 'В ПОЛЗА НА - ИМЕ', style='bold')],
    [field('memClientIBAN', 2, IBAN_W, 'IBAN НА ПОЛУЧАТЕЛЯ', cells=22),
     field('memClientBIC', 124, BIC_W, 'BIC НА БАНКАТА НА ПОЛУЧАТЕЛЯ', cells=8)],
    [field('memClientBank', 2, 120, 'ПРИ БАНКА - ИМЕ'), field('memClientEIK', 124, 70, 'ЕИК / ЕГН НА ПОЛУЧАТЕЛЯ')],
    [field('memClientPayment', 2, 90, 'ВИД ПЛАЩАНЕ'), field('memCurrency', 96, 24, 'ВИД ВАЛУТА', align='center'),
     field('memSum', 124, 70, 'СУМА', align='right', style='bold')],
    [field('memSumWords', 2, 192, 'СУМА СЛОВОМ')],
    [field('memReason', 2, 192, 'ОСНОВАНИЕ ЗА ВНАСЯНЕ')],
    [field('memNotes', 2, 192, 'ОЩЕ ПОЯСНЕНИЯ')],
    [field('memCompanyName', 2, 110, 'ВНОСИТЕЛ - ИМЕ', style='bold'), field('memCompanyEIK', 116, 38, 'ЕГН / ЕИК'),
     field('memCompanyPhone', 158, 36, 'ТЕЛЕФОН')],
]

ORDER_ROWS = [
    [field('memBankName', 2, 84, 'ДО (БАНКА)'), field('memOffice', 88, 56, 'КЛОН'), ('title', 'ПЛАТЕЖНО НАРЕЖДАНЕ')],
    [field('memAddress', 2, 120, 'АДРЕС'), field('memDate', 124, 70, 'ДАТА НА ПРЕДСТАВЯНЕ')],
    [field('memClientName', 2, 192, 'ПОЛУЧАТЕЛ - ИМЕ', style='bold')],
    [field('memClientIBAN', 2, IBAN_W, 'IBAN НА ПОЛУЧАТЕЛЯ', cells=22),
     field('memClientBIC', 124, BIC_W, 'BIC НА БАНКАТА НА ПОЛУЧАТЕЛЯ', cells=8)],
    [field('memClientBank', 2, 96, 'ПРИ БАНКА - ИМЕ'), field('memClientEIK', 100, 50, 'ЕИК / ЕГН НА ПОЛУЧАТЕЛЯ'),
     ('ticks', 'Client', 154, 'ЧУЖДЕНЕЦ')],
    [field('memClientPayment', 2, 90, 'ВИД ПЛАЩАНЕ'), field('memCurrency', 96, 24, 'ВИД ВАЛУТА', align='center'),
     field('memSum', 124, 70, 'СУМА', align='right', style='bold')],
    [field('memSumWords', 2, 192, 'СУМА СЛОВОМ')],
    [field('memReason', 2, 100, 'ОСНОВАНИЕ ЗА ПЛАЩАНЕ'), ('caption', 'memDateFromCaption', 104, 13, 'от дата'),
     field('memDateFrom', 117, 25, 'ПЕРИОД', align='center'), ('caption', 'memDateToCaption', 142, 13, 'до дата'),
     field('memDateTo', 155, 25, '', align='center'), ('caption', 'memYearCaption', 180, 10, 'год.')],
    [field('memNotes', 2, 130, 'ОЩЕ ПОЯСНЕНИЯ'), field('memDateStart', 136, 58, 'ДАТА НА ИЗПЪЛНЕНИЕ', align='center')],
    [field('memCompanyName', 2, 96, 'НАРЕДИТЕЛ - ИМЕ', style='bold'), field('memCompanyEIK', 100, 50, 'ЕГН / ЕИК'),
     ('ticks', 'Company', 154, 'ЧУЖДЕНЕЦ')],
    [field('memCompanyIBAN', 2, IBAN_W, 'IBAN НА НАРЕДИТЕЛЯ', cells=22),
     field('memCompanyBIC', 124, BIC_W, 'BIC НА БАНКАТА НА НАРЕДИТЕЛЯ', cells=8)],
    [field('memPaymentSystem', 2, 60, 'ПЛАТЕЖНА СИСТЕМА'), field('memBankTax', 66, 22, 'ТАКСИ', align='center'),
     field('memCompanyPayment', 92, 56, 'ВИД ПЛАЩАНЕ (НАРЕДИТЕЛ)'), field('memCompanyPhone', 152, 42, 'ТЕЛЕФОН')],
]


def make(rows, step, height):
    fields, boxes, ticks, captions = rows_layout(step, rows)
    return {'height': height, 'fields': fields, 'boxes': boxes, 'ticks': ticks, 'captions': captions, 'step': step}


FORMS = {'NOTE': make(NOTE_ROWS, 10, 106), 'ORDER': make(ORDER_ROWS, 9.15, 117)}


def draw(kind):
    form = FORMS[kind]
    h = form['height']
    body = [svg_rect(0.3, 0.3, WIDTH - 0.6, h - 0.6, stroke=INK, width=0.5)]
    for x, y, w, bh, label, cells in form['boxes']:
        if label:
            body.append(svg_text(x + 0.3, y - 0.7, label, size=1.9, fill=INK))
        if cells:
            grouped = cells == 22
            left = x + PADDING
            for off in cell_offsets(cells, grouped):
                body.append(svg_rect(left + off - ADVANCE / 2, y, 2 * ADVANCE, bh, stroke=INK, width=0.2,
                                     fill='#ffffff'))
        else:
            body.append(svg_rect(x, y, w, bh, stroke=INK, width=0.25, fill='#ffffff'))
    for x, y, label in form['captions']:
        if x == 'title':
            body.append(svg_rect(148, 1.6, 46, 6.8, stroke=INK, width=0.4, fill='#e8eef6'))
            body.append(svg_text(171, 6.2, label, size=3.1, weight='bold', anchor='middle', fill=INK))
            continue
        body.append(svg_text(x, y - 0.7, label, size=1.9, fill=INK))
        for dx, word in ((0, 'ДА'), (12, 'НЕ')):
            body.append(svg_text(x + dx + 1, y + 3.6, word, size=2.2, fill=INK))
            body.append(svg_rect(x + dx + 7.9, y + 0.9, 4, 4, stroke=INK, width=0.25, fill='#ffffff'))
    y = h - 5.2
    body.append(svg_line(2, y, WIDTH - 2, y, stroke=INK, width=0.2))
    for x, text in ((2, 'ПОДПИС НА ' + ('ВНОСИТЕЛЯ' if kind == 'NOTE' else 'НАРЕДИТЕЛЯ')),
                    (70, 'ПРИЕЛ (ПОДПИС И ПЕЧАТ НА БАНКАТА)'), (140, 'ОБРАБОТИЛ')):
        body.append(svg_text(x, y + 4, text, size=1.9, fill=INK))
        body.append(svg_line(x + 38 if x != 70 else x + 52, y + 4, x + 54 if x != 70 else x + 66, y + 4,
                             stroke=INK, width=0.2, dash='0.5 0.5'))
    return svg(WIDTH, h, '\n'.join(body))
