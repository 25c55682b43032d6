"""The languages beyond German and English: each module of languages/ translates the German
description files text by text.

A module names its folder below LoaderDaten/Screen and gives
    TEXTS   = {German text: translated text}   for every heading, text line and tooltip, and
    CONTEXT = {(file, object, line): text}      where one German text needs another translation in
                                                one place; line is "tooltip" for a tooltip, and
                                                (file, "heading", 0 or 1) names a heading.
Texts without a letter ("%d", "\u2013") stay as they are. A translation keeps every placeholder
of the German text (%d, %s, %e, ...)."""
import importlib.util
import os
import re

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "languages")
PLACEHOLDER = re.compile(r"%[-+#0]*[0-9.]*[A-Za-z]")

_catalogues = None
_missing = {}
_faults = []


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text))


class Catalogue:
    def __init__(self, module):
        self.folder = module.FOLDER
        self.texts = module.TEXTS
        self.context = getattr(module, "CONTEXT", {})

    def text(self, where, german):
        if where in self.context:
            result = self.context[where]
        elif german in self.texts:
            result = self.texts[german]
        elif not re.search(r"[A-Za-z\u00c0-\u024f]", german.replace("\\n", "")):
            return german
        else:
            _missing.setdefault(self.folder, {}).setdefault(german, where)
            return german
        if placeholders(result) != placeholders(german):
            _faults.append("%s %s: %r keeps not the placeholders of %r" % (self.folder, where, result, german))
        return result

    def describe(self, name, headings, objects):
        """The translated headings and objects of the German file `name`."""
        translated_headings = [self.text((name, "heading", k), h) for k, h in enumerate(headings)]
        translated = []
        for lines in objects:
            number = int(lines[1])
            section, line, out = None, 0, []
            for entry in lines:
                if entry.startswith("[") and entry.endswith("]"):
                    section, line = entry, 0
                    out.append(entry)
                elif section == "[TEXT]":
                    out.append(self.text((name, number, line), entry))
                    line += 1
                elif section == "[TOOLTIP]":
                    out.append(self.text((name, number, "tooltip"), entry))
                else:
                    out.append(entry)
            translated.append(out)
        return translated_headings, translated


def load():
    global _catalogues
    if _catalogues is None:
        _catalogues = []
        if os.path.isdir(HERE):
            for entry in sorted(os.listdir(HERE)):
                if entry.endswith(".py"):
                    spec = importlib.util.spec_from_file_location(entry[:-3], os.path.join(HERE, entry))
                    module = importlib.util.module_from_spec(spec)
                    spec.loader.exec_module(module)
                    _catalogues.append(Catalogue(module))
    return _catalogues


def report_missing():
    """Text naming every German text without a translation and every lost placeholder, or ""."""
    lines = list(_faults)
    for folder, texts in sorted(_missing.items()):
        lines.append("%s: %d texts without a translation:" % (folder, len(texts)))
        lines += ["    %r: %r,  # %s" % (german, "", where) for german, where in texts.items()]
    return "\n".join(lines)
