"""Pictures of the reports, drawn here: stamps, code strips, bank badges, decorations."""
from xmlparts import svg, svg_text, svg_rect, svg_line
from xml.sax.saxutils import escape
import forms

# Standard 2 of 5: weights 1, 2, 4, 7, 0; two of the five bars are wide (0 is 4 + 7).
WEIGHTS = (1, 2, 4, 7, 0)


def two_of_five(digit):
    target = 11 if digit == 0 else digit
    for i in range(5):
        for j in range(i + 1, 5):
            if WEIGHTS[i] + WEIGHTS[j] == target:
                return [k in (i, j) for k in range(5)]
    raise ValueError(digit)


def code_strip(digit):
    # 12 modules: five bars (narrow 1, wide 2 modules) with a one-module gap after each but the last.
    module = 11.6 / 12
    x, bars = 0.0, []
    for wide in two_of_five(digit):
        w = (2 if wide else 1) * module
        bars.append('<rect x="%.3f" y="0" width="%.3f" height="1" fill="#111111"/>' % (x, w))
        x += w + module
    return svg(11.6, 1, '\n'.join(bars))


def stamp(word):
    # A big outlined word rising to the right across the upper half of a 172 x 277 mm page.
    size = 46 if len(word) <= 5 else 34
    return svg(172, 277, (
        '<g transform="translate(86 92) rotate(-32)">'
        '<text x="0" y="0" text-anchor="middle" dominant-baseline="middle" font-family="DejaVu Sans" '
        'font-weight="bold" font-size="%d" letter-spacing="2" fill="none" stroke="#c8c8c8" stroke-width="0.6">%s</text>'
        '</g>' % (size, escape(word))))


BANKS = {
    1: ('Алианц', '#003781'), 2: ('ДСК', '#1b7a3e'), 3: ('Пиреос', '#1c4f91'), 4: ('БАКБ', '#a3162b'),
    5: ('ББР', '#0d5c8c'), 6: ('Виктория', '#6b2c91'), 7: ('ИАБанк', '#b0452a'), 8: ('КТБ', '#24427a'),
    9: ('НЛБ', '#2a6f9e'), 10: ('ОББ', '#00599c'), 11: ('Общинска', '#6f7d1e'), 12: ('ПроКредит', '#c4262e'),
    13: ('ПИБ', '#0a6e4f'), 14: ('Райфайзен', '#5b5b5b'), 15: ('СИБАНК', '#1f6fb2'), 16: ('СЖЕБ', '#c8102e'),
    17: ('Инвестбанк', '#12457a'), 18: ('Юнионбанк', '#2f7d32'), 19: ('Токуда', '#8a1538'),
    20: ('ТБ Д', '#38607a'), 21: ('Булбанк', '#c5161d'), 22: ('ЦКБ', '#1e5aa8'), 23: ('Пощенска', '#b5121b'),
    24: ('Тексим', '#2b4c7e'), 25: ('Алфа', '#1d3f8f'), 26: ('Леуми', '#3366a8'), 27: ('БНП Париба', '#00915a'),
    28: ('ИНГ', '#ff6200'), 29: ('Ситибанк', '#056dae'), 30: ('Зираат', '#c8102e'), 31: ('БНБ', '#7a5c1e'),
    32: ('Ти Би Ай', '#e0591c'),
}


def bank_badge(bank_id):
    name, colour = BANKS[bank_id]
    size = 5.2 if len(name) <= 6 else (4.2 if len(name) <= 9 else 3.6)
    body = [
        '<rect x="0.4" y="0.4" width="33.2" height="11.2" rx="2" fill="#ffffff" stroke="%s" stroke-width="0.6"/>' % colour,
        '<rect x="0.4" y="0.4" width="9" height="11.2" rx="2" fill="%s"/>' % colour,
        '<rect x="5" y="0.4" width="4.4" height="11.2" fill="%s"/>' % colour,
        '<path d="M2.4 8.6 L4.9 3 L7.4 8.6 Z" fill="#ffffff"/>',
        '<rect x="2.4" y="8.8" width="5" height="0.8" fill="#ffffff"/>',
        svg_text(21.8, 7.8, name, size=size, weight='bold', anchor='middle', fill=colour, family='DejaVu Sans'),
    ]
    return svg(34, 12, '\n'.join(body))


def decorations():
    out = {}
    out['REPORT_BAR'] = svg(1.6, 13, '<rect x="0" y="0" width="1.6" height="13" fill="#2f3e4e"/>')
    out['REPORT_CAPTION'] = svg(72, 6.5, '<rect x="0" y="0" width="72" height="6.5" rx="1" fill="#2f3e4e"/>'
                                '<rect x="0" y="0" width="1.6" height="6.5" fill="#e0a030"/>')
    out['REPORT_CLIENT_ICON'] = svg(14, 14, '\n'.join([
        '<rect x="0.5" y="0.5" width="13" height="13" rx="2" fill="#2f3e4e"/>',
        '<circle cx="7" cy="5.2" r="2.4" fill="#ffffff"/>',
        '<path d="M2.8 12 C3.2 8.6 10.8 8.6 11.2 12 Z" fill="#ffffff"/>']))
    scissors = [
        svg_line(8, 2.5, 196, 2.5, stroke='#555555', width=0.25, dash='1.2 0.8'),
        '<circle cx="2" cy="1.2" r="1" fill="none" stroke="#555555" stroke-width="0.3"/>',
        '<circle cx="2" cy="3.8" r="1" fill="none" stroke="#555555" stroke-width="0.3"/>',
        '<path d="M2.8 1.6 L7 3.4 M2.8 3.4 L7 1.6" stroke="#555555" stroke-width="0.3"/>',
    ]
    out['REPORT_SCISSORS'] = svg(196, 5, '\n'.join(scissors))
    out['REPORT_TICK'] = svg(3.2, 3.2, '<path d="M0.4 1.7 L1.3 2.8 L2.9 0.4" fill="none" stroke="#111111" '
                                       'stroke-width="0.45" stroke-linecap="round" stroke-linejoin="round"/>')
    return out


def all_pictures():
    for word, name in (('ОРИГИНАЛ', 'INV_ORIG'), ('КОПИЕ', 'INV_COPY'), ('ORIGINAL', 'INV_ORIG_EN'),
                       ('COPY', 'INV_COPY_EN')):
        yield name, stamp(word)
    for d in range(10):
        yield 'CODE_%d' % d, code_strip(d)
    for bank_id in range(1, 33):
        yield 'BANK_%d' % bank_id, bank_badge(bank_id)
    yield 'PAYMENT_DOCUMENT_BG_NOTE', forms.draw('NOTE')
    yield 'PAYMENT_DOCUMENT_BG_ORDER', forms.draw('ORDER')
    yield from decorations().items()
