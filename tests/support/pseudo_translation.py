#!/usr/bin/env python3
"""Writes a pseudo-translation of a Qt .ts file: every text in brackets, its letters accented and
its words about a third longer, placeholders (%1, %n, %L1), markup and mnemonics kept. A window
showing it tells at a glance which texts don't go through the translation and which labels are too
tight for longer languages.

usage: pseudo_translation.py SOURCE.ts OUTPUT.ts"""
import re
import sys
import xml.etree.ElementTree as ET

ACCENTED = str.maketrans("aceinosuyzACEINOSUYZ", "àçéïñöšüýžÀÇÉÎÑÖŠÛÝŽ")
# What must reach the program unchanged: placeholders, tags, entities and a mnemonic's "&".
KEEP = re.compile(r"(%L?\d+|%L?n|<[^>]*>|&[A-Za-z]+;|&(?=\w))")


def longer(word):
    # Every third letter twice: about 33% more, spread over the text the way longer words are.
    return "".join(c * 2 if i % 3 == 2 else c for i, c in enumerate(word))


def pseudo(text):
    parts = KEEP.split(text)
    out = []
    for i, part in enumerate(parts):
        if i % 2:
            out.append(part)
        else:
            out.append(re.sub(r"[A-Za-z]+", lambda m: longer(m.group(0)), part).translate(ACCENTED))
    return "[" + "".join(out) + "]"


def main(source, output):
    tree = ET.parse(source)
    root = tree.getroot()
    root.set("language", "en")
    for message in root.iter("message"):
        text = message.findtext("source") or ""
        translation = message.find("translation")
        if translation is None:
            translation = ET.SubElement(message, "translation")
        translation.attrib.pop("type", None)
        for child in list(translation):
            translation.remove(child)
        if message.get("numerus") == "yes":
            translation.text = None
            for _ in range(2):
                ET.SubElement(translation, "numerusform").text = pseudo(text)
        else:
            translation.text = pseudo(text)
    tree.write(output, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
