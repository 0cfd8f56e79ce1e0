#!/usr/bin/env python3
"""Collects the translatable texts of the program (context "Vantrel") from src/ and
brings every data/translations/vantrel_<code>.ts up to date: new texts are added as
unfinished, texts no longer in the code are marked obsolete, translations are kept.

--list   prints the texts found and changes nothing.
--check  changes nothing; lists every text of the code that a catalogue lacks or
         leaves unfinished or empty, and every translation whose %1..%9 arguments or
         trailing blank differ from its source (texts are joined and filled in by
         the code). Exit status 1 when anything is listed.
--root DIR  works on DIR/src and DIR/data/translations instead of this tree.
Usage: scripts/update_translations.py [--list | --check] [--root DIR]"""
import argparse
import collections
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


def collect(root):
    texts = []
    for path in sorted((root / "src").rglob("*")):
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


ARGUMENT = re.compile(r"%([1-9])")


def check(ts_path, texts):
    """The problems of one catalogue, one line each."""
    translations = {}
    for message in ET.parse(ts_path).getroot().iter("message"):
        translation = message.find("translation")
        translations[message.findtext("source")] = translation
    problems = []
    for text in texts:
        translation = translations.get(text)
        if translation is None:
            problems.append(f"missing: {text!r}")
        elif translation.get("type") in ("unfinished", "obsolete") or not (translation.text or "").strip():
            problems.append(f"not translated: {text!r}")
        else:
            target = translation.text
            if collections.Counter(ARGUMENT.findall(text)) != collections.Counter(ARGUMENT.findall(target)):
                problems.append(f"arguments differ: {text!r} -> {target!r}")
            if text[-1:].isspace() != target[-1:].isspace():
                problems.append(f"trailing blank differs: {text!r} -> {target!r}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--list", action="store_true")
    mode.add_argument("--check", action="store_true")
    parser.add_argument("--root", type=pathlib.Path, default=ROOT)
    args = parser.parse_args()
    texts = collect(args.root)
    if args.list:
        for text in texts:
            print(repr(text))
        return 0
    catalogues = sorted((args.root / "data" / "translations").glob("vantrel_*.ts"))
    if args.check:
        failed = False
        for ts in catalogues:
            problems = check(ts, texts)
            print(f"{ts.name}: {len(texts)} texts, {len(problems)} problems")
            for problem in problems:
                print(f"  {problem}")
            failed = failed or bool(problems)
        if not catalogues:
            print("no catalogues in", args.root / "data" / "translations")
        return 1 if failed or not catalogues else 0
    for ts in catalogues:
        update(ts, texts)
        print("updated", ts.relative_to(args.root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
