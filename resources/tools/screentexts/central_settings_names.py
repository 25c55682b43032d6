"""Wording of the central unit's settings page (Screen002.dat) and of its two name pages
(Screen003.dat: edit the names, Screen004.dat: give groups and devices a name)."""

COUNTRIES = {
    "Deutsch": ["Deutschland", "\u00d6sterreich", "Schweiz", "Niederlande", "Luxemburg", "Belgien", "Polen",
                "Tschechien", "D\u00e4nemark", "Liechtenstein", "Monaco", "Andorra", "San Marino", "Ungarn",
                "Slowenien", "Italien", "Spanien", "Portugal", "Schweden", "Norwegen", "Frankreich",
                "Gro\u00dfbritannien"],
    "English": ["Germany", "Austria", "Switzerland", "Netherlands", "Luxembourg", "Belgium", "Poland", "Czechia",
                "Denmark", "Liechtenstein", "Monaco", "Andorra", "San Marino", "Hungary", "Slovenia", "Italy",
                "Spain", "Portugal", "Sweden", "Norway", "France", "United Kingdom"],
}

SETTINGS = {
    "Deutsch": (["Einstellungen der Zentrale", "Sprache, Standort und Grundeinstellungen der Handzentrale."], {
        0: ["Standort"],
        1: ["Uhr und D\u00e4mmerung"],
        2: ["Anzeige und Bedienung"],
        3: ["Automatisch auf Sommer- und Winterzeit umstellen"],
        4: ["D\u00e4mmerungsschlie\u00dfung begrenzen:"],
        5: ["sp\u00e4testens um"],
        6: {"tooltip": "Sp\u00e4teste Schlie\u00dfzeit am Abend (Stunden:Minuten)"},
        7: ["Uhr abends"],
        8: ["Land:"],
        10: ["Ort:"],
        12: ["Astrozeiten des Standorts verwenden"],
        13: ["Schaltzeiten zuf\u00e4llig verschieben (\u00b115 min)"],
        14: ["Reserviert"],
        15: ["Tastenton:"],
        16: ["Aus", "Leise", "Laut"],
        17: ["Helligkeit der Anzeige:"],
        19: ["Kontrast der Anzeige:"],
        21: ["Sprache der Zentrale:"],
        23: ["Tasten nach einer Minute ohne Bedienung sperren"],
    }),
    "English": (["Central unit settings", "Language, location and basic settings of the central unit."], {
        0: ["Location"],
        1: ["Clock and dusk"],
        2: ["Display and operation"],
        3: ["Change to summer and winter time automatically"],
        4: ["Limit the closing at dusk:"],
        5: ["at the latest at"],
        6: {"tooltip": "Latest closing time in the evening (hours:minutes)"},
        7: ["in the evening"],
        8: ["Country:"],
        10: ["Place:"],
        12: ["Use the astro times of the location"],
        13: ["Shift switching times at random (\u00b115 min)"],
        14: ["Reserved"],
        15: ["Key sound:"],
        16: ["Off", "Quiet", "Loud"],
        17: ["Display brightness:"],
        19: ["Display contrast:"],
        21: ["Language of the central unit:"],
        23: ["Lock the keys after one minute without use"],
    }),
}

NAMES = {
    "Deutsch": (["Namen \u00e4ndern", "Die Namen, die die Zentrale f\u00fcr Ger\u00e4te und Gruppen anzeigt."], {
        0: ["W\u00e4hlen Sie einen Namen in der Liste und geben Sie rechts den neuen Text ein."],
        1: ["Nr.", "Name"],
        2: ["Neuer Name (Gro\u00dfbuchstaben):"],
    }),
    "English": (["Edit names", "The names the central unit shows for devices and groups."], {
        0: ["Choose a name in the list and type its new text on the right."],
        1: ["No.", "Name"],
        2: ["New name (capital letters):"],
    }),
}

NAME_SET = {
    "Deutsch": (["Namen zuordnen", "Geben Sie jeder Gruppe und jedem Ger\u00e4t einen Namen."], {
        0: ["Alle Ger\u00e4te"],
        1: ["Nr.", "Name"],
        2: ["Gruppen und Ger\u00e4te:"],
        3: ["Namen (Auswahl gilt sofort):"],
    }),
    "English": (["Assign names", "Give each group and each device a name."], {
        0: ["All devices"],
        1: ["No.", "Name"],
        2: ["Groups and devices:"],
        3: ["Names (a choice applies at once):"],
    }),
}


def page(obj, headings, wording):
    objects = []
    for number in sorted(wording):
        entry = wording[number]
        if isinstance(entry, dict):
            objects.append(obj(number, texts=entry.get("texts", ()), tooltip=entry.get("tooltip")))
        else:
            objects.append(obj(number, texts=entry))
    return headings, objects


def screens(obj, states):
    result = {}
    for name, wordings in (("Screen002.dat", SETTINGS), ("Screen003.dat", NAMES), ("Screen004.dat", NAME_SET)):
        result[name] = {}
        for language, (headings, wording) in wordings.items():
            wording = dict(wording)
            if name == "Screen002.dat":
                assert len(COUNTRIES[language]) == 22
                wording[9] = COUNTRIES[language]
            result[name][language] = page(obj, headings, wording)
    return result
