#!/usr/bin/env python3
"""Writes the report templates (resources/templates) and pictures (resources/pictures).

The layouts live here so that shared parts (party blocks, list frames, the bank forms whose drawn
boxes must meet the template's value objects) are defined once. Run after changing a layout and
commit the written files with it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import documents  # noqa: E402
import lists  # noqa: E402
import pictures  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', 'resources'))


def write(path, text):
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


def main():
    for module in (documents, lists):
        for name, xml in module.all_templates():
            write(os.path.join(ROOT, 'templates', name + '.xml'), xml)
    for name, text in pictures.all_pictures():
        write(os.path.join(ROOT, 'pictures', name + '.svg'), text)


if __name__ == '__main__':
    main()
