#!/usr/bin/python3
"""Writes the Spanish translation source (Qt .ts) of the meter test board:
the screen's own texts (spanish_texts.tsv: context, English, Spanish) and,
under the context "QObject" and each context a line "@library <context>" of
the .tsv names, the library's table of screen texts (the English-Spanish
pairs of Translator.cpp) where the screen's own texts do not already give
that English text there. lrelease turns it into the .qm.

usage: make_ts.py spanish_texts.tsv Translator.cpp out.ts"""
import re
import sys
from xml.sax.saxutils import escape

PAIR = re.compile(r'^\s*\{"((?:[^"\\]|\\.)*)",\s*\{"((?:[^"\\]|\\.)*)"\}\},?\s*$')


def unescape(text):
    return text.replace('\\"', '"').replace("\\\\", "\\")


def main(tsv, table, out):
    contexts = {}
    shared = ["QObject"]
    with open(tsv, encoding="utf-8") as f:
        for line in f:
            if line.startswith("@library "):
                shared.append(line.split()[1])
                continue
            if line.startswith("#") or not line.strip():
                continue
            context, english, spanish = (line.rstrip("\n").split("\t") + ["", ""])[:3]
            # A line break within a text is written \n.
            contexts.setdefault(context, {})[english.replace("\\n", "\n")] = spanish.replace("\\n", "\n")
    with open(table, encoding="utf-8") as f:
        pairs = [(unescape(m.group(1)), unescape(m.group(2))) for m in map(PAIR.match, f) if m]
    for context in shared:
        own = contexts.setdefault(context, {})
        for english, spanish in pairs:
            own.setdefault(english, spanish)
    with open(out, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="es">\n')
        for context in sorted(contexts):
            f.write("<context>\n    <name>%s</name>\n" % escape(context))
            for english, spanish in sorted(contexts[context].items()):
                if not spanish:
                    continue
                f.write("    <message>\n        <source>%s</source>\n        <translation>%s</translation>\n"
                        "    </message>\n" % (escape(english), escape(spanish)))
            f.write("</context>\n")
        f.write("</TS>\n")


if __name__ == "__main__":
    main(*sys.argv[1:4])
