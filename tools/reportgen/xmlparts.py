"""Small writers for the report template XML and for SVG pictures (millimetre units)."""
from xml.sax.saxutils import escape, quoteattr


def _num(v):
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return s if s != '-0' else '0'


def _attrs(kw):
    out = []
    for key, value in kw.items():
        if value is None or value is False and key not in ('visible', 'wrap', 'shift', 'keep_aspect'):
            continue
        if isinstance(value, bool):
            value = '1' if value else '0'
        elif isinstance(value, (int, float)):
            value = _num(value)
        out.append('%s=%s' % (key.replace('_', '-'), quoteattr(str(value))))
    return (' ' + ' '.join(out)) if out else ''


def memo(name, x, y, w, h, text='', **kw):
    kw = {k: v for k, v in kw.items() if not (k in ('visible', 'wrap', 'shift') and v is True)}
    rect = ' '.join(_num(v) for v in (x, y, w, h))
    return '      <memo name=%s rect="%s"%s>%s</memo>' % (quoteattr(name), rect, _attrs(kw), escape(text, {'\n': '&#10;'}))


def picture(name, x, y, w, h, pic='', **kw):
    kw = {k: v for k, v in kw.items() if not (k in ('visible', 'keep_aspect') and v is True)}
    rect = ' '.join(_num(v) for v in (x, y, w, h))
    return '      <picture name=%s rect="%s" picture=%s%s/>' % (quoteattr(name), rect, quoteattr(pic), _attrs(kw))


def line(name, x1, y1, x2, y2, **kw):
    kw = {k: v for k, v in kw.items() if not (k == 'visible' and v is True)}
    return '      <line name=%s from="%s %s" to="%s %s"%s/>' % (
        quoteattr(name), _num(x1), _num(y1), _num(x2), _num(y2), _attrs(kw))


def band(name, kind, height, objects, **kw):
    return '  <band name=%s kind="%s" height="%s"%s>\n%s\n  </band>' % (
        quoteattr(name), kind, _num(height), _attrs(kw), '\n'.join(objects))


def report(name, margins, bands, font, size, orientation='portrait', background=''):
    page = '  <page paper="A4" orientation="%s" margins="%s"%s/>' % (
        orientation, ' '.join(_num(m) for m in margins),
        (' background=%s' % quoteattr(background)) if background else '')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<report name=%s font=%s size="%s">\n%s\n%s\n</report>\n'
            % (quoteattr(name), quoteattr(font), _num(size), page, '\n'.join(bands)))


def svg(width, height, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%smm" height="%smm" viewBox="0 0 %s %s">\n%s\n</svg>\n'
            % (_num(width), _num(height), _num(width), _num(height), body))


def svg_text(x, y, text, size=2.2, weight='normal', anchor='start', fill='#1a1a1a', family='Liberation Sans', extra=''):
    return ('<text x="%s" y="%s" font-family=%s font-size="%s" font-weight="%s" text-anchor="%s" fill="%s"%s>%s</text>'
            % (_num(x), _num(y), quoteattr(family), _num(size), weight, anchor, fill, extra, escape(text)))


def svg_rect(x, y, w, h, stroke='#1a1a1a', width=0.25, fill='none'):
    return ('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
            % (_num(x), _num(y), _num(w), _num(h), fill, stroke, _num(width)))


def svg_line(x1, y1, x2, y2, stroke='#1a1a1a', width=0.25, dash=''):
    return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s"%s/>'
            % (_num(x1), _num(y1), _num(x2), _num(y2), stroke, _num(width),
               (' stroke-dasharray="%s"' % dash) if dash else ''))
