#!/usr/bin/env python3
"""Collects the translatable texts of the program (context "Vantrel") from src/ and
brings every data/translations/vantrel_<code>.ts up to date: new texts are added as
unfinished, texts no longer in the code are marked obsolete, translations are kept.
Usage: scripts/update_translations.py [--list]"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
CALL = re.compile(r'(?:\btr|translate\(\s*"Vantrel"\s*,|QT_TRANSLATE_NOOP\(\s*"Vantrel"\s*,)\s*\(?\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)')
PIECE = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'"}


def unescape(text):
    text = re.sub(r"\\u([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), text)
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), text)


def collect():
    texts = []
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        for match in CALL.finditer(path.read_text(encoding="utf-8")):
            text = unescape("".join(PIECE.findall(match.group(1))))
            if text and text not in texts:
                texts.append(text)
    return texts


def update(ts_path, texts):
    tree = ET.parse(ts_path)
    context = tree.getroot().find("context")
    known = {}
    for message in context.findall("message"):
        known[message.findtext("source")] = message
    for text in texts:
        if text not in known:
            message = ET.SubElement(context, "message")
            ET.SubElement(message, "source").text = text
            ET.SubElement(message, "translation", type="unfinished")
    for source, message in known.items():
        translation = message.find("translation")
        if source not in texts:
            translation.set("type", "obsolete")
        elif translation.get("type") == "obsolete":
            del translation.attrib["type"]
    ET.indent(tree)
    with open(ts_path, "wb") as out:
        out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(out, encoding="utf-8")


def main():
    texts = collect()
    if "--list" in sys.argv:
        for text in texts:
            print(repr(text))
        return
    for ts in sorted((ROOT / "data" / "translations").glob("vantrel_*.ts")):
        update(ts, texts)
        print("updated", ts.relative_to(ROOT))


if __name__ == "__main__":
    main()
