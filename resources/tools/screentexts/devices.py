"""Wording of the device screens 20 to 24 (ScreenGER002.dat to ScreenGER006.dat): the automatic,
special, blind and dimmer functions of one device, and teaching devices in and out.

Screens 20 to 23 share their first objects: 0 the type filter's entry for all types, 1 the device
list's column headings, 2 the read-status button, 3 the placeholder of a value not known yet,
4 the labels of the function rows from top to bottom, 5 the button captions (off, on, set, lock,
release, run). The status line template holds %e for the main position and %f for the version."""

PLACEHOLDER = "\u2013"
READ_BUTTON = 2
TEACH_SCREEN = "ScreenGER006.dat"

GERMAN_COMMON = {
    0: ["Alle Ger\u00e4tetypen"],
    1: ["Nr.", "Code", "Adresse", "Name", "Typ"],
    2: {"tooltip": "Status des Ger\u00e4ts neu abfragen"},
    3: [PLACEHOLDER],
    5: ["Aus", "Ein", "Setzen", "Sperren", "Freigeben", "Senden"],
}
GERMAN_STATUS = ["Position: %e     Version: %f"]

ENGLISH_COMMON = {
    0: ["All device types"],
    1: ["No.", "Code", "Address", "Name", "Type"],
    2: {"tooltip": "Ask the device for its status again"},
    3: [PLACEHOLDER],
    5: ["Off", "On", "Set", "Lock", "Release", "Send"],
}
ENGLISH_STATUS = ["Position: %e     Version: %f"]

GERMAN = {
    "ScreenGER002.dat": (["Automatik", "W\u00e4hlen Sie ein Ger\u00e4t und schalten Sie seine Automatiken aus oder ein."], {
        4: ["Zeitautomatik", "Sonnenautomatik", "Morgend\u00e4mmerung", "Abendd\u00e4mmerung", "Regenautomatik",
            "Windautomatik", "Handbetrieb"],
        7: GERMAN_STATUS,
    }),
    "ScreenGER003.dat": (["Sonderfunktionen", "Laufzeit, Positionen und Freigaben des gew\u00e4hlten Ger\u00e4ts."], {
        4: ["Laufzeit (s)", "Sonnenposition (%)", "L\u00fcftungsposition", "L\u00fcftungsposition (%)",
            "Freigabe bei Regen", "Freigabe bei Wind", "Funktion wechseln"],
        8: [PLACEHOLDER], 13: [PLACEHOLDER], 16: [PLACEHOLDER], 21: [PLACEHOLDER], 25: [PLACEHOLDER],
        30: [PLACEHOLDER],
        34: GERMAN_STATUS,
        35: [PLACEHOLDER],
        36: ["Bitte geben Sie eine Zahl von %d bis %d ein."],
    }),
    "ScreenGER004.dat": (["Jalousie", "Lamellen und Wendungen des gew\u00e4hlten Jalousieaktors."], {
        4: ["Lamellenbetrieb", "Wendung bei Sonne", "Wendung bei L\u00fcftung", "Wendung nach Fahrt",
            "Wendung nach Stopp", "Lamellenposition (%)", "Reversierfaktor (%)", "Lamellenlaufzeit (s)",
            "Totzeit (ms)"],
        7: GERMAN_STATUS,
        12: ["Auf", "Ab", "Beide", "Keine"],
    }),
    "ScreenGER005.dat": (["Dimmer", "Treppenlicht, Zwischenposition und R\u00fccksetzen des gew\u00e4hlten Ger\u00e4ts."], {
        4: ["Treppenlichtfunktion", "Treppenlichtzeit (s)", "Zwischenposition", "Zwischenpos. von Hand",
            "Zwischenposition (%)", "Zur\u00fccksetzen"],
        7: GERMAN_STATUS,
        12: ["Werte", "Codes", "Alles"],
        13: ["Soll das Ger\u00e4t wirklich zur\u00fcckgesetzt werden?", "Ger\u00e4t zur\u00fccksetzen"],
    }),
    TEACH_SCREEN: (["Anlernen", "Ger\u00e4te an der Zentrale an- und ablernen."], {
        1: ["Nr.", "Code", "Adresse", "Name", "Typ"],
        2: ["An alle Kan\u00e4le senden (erweitert)"],
        3: ["Funkcode (hex):"],
        4: ["Anlernen", "Ablernen", "L\u00f6schen"],
        5: ["Anlernen", "Ablernen", "L\u00f6schen"],
        7: ["Dr\u00fccken Sie eine Taste der Zentrale oder senden Sie ein Telegramm an den Funkcode.",
            "Das Telegramm wurde gesendet."],
        8: ["Tasten der Zentrale"],
        9: ["Telegramm an ein Ger\u00e4t"],
        11: ["Ergebnis", "Die Zentrale meldet Fehler %d.", "Die Zentrale meldet ein unbekanntes Ergebnis.",
             "Das Ger\u00e4t %a (%b) wurde angelernt.", "Das Ger\u00e4t wurde abgelernt.",
             "Der Ger\u00e4tespeicher der Zentrale ist voll.", "Es wurde kein Ger\u00e4t gefunden."],
        35: ["Die Zentrale hat kein Ergebnis gemeldet."],
    }),
}

ENGLISH = {
    "ScreenGER002.dat": (["Automatic", "Choose a device and switch its automatic functions off or on."], {
        4: ["Time program", "Sun", "Morning twilight", "Evening twilight", "Rain", "Wind", "Manual operation"],
        7: ENGLISH_STATUS,
    }),
    "ScreenGER003.dat": (["Special functions", "Run time, positions and releases of the chosen device."], {
        4: ["Run time (s)", "Sun position (%)", "Ventilation position", "Ventilation position (%)",
            "Release on rain", "Release on wind", "Change function"],
        8: [PLACEHOLDER], 13: [PLACEHOLDER], 16: [PLACEHOLDER], 21: [PLACEHOLDER], 25: [PLACEHOLDER],
        30: [PLACEHOLDER],
        34: ENGLISH_STATUS,
        35: [PLACEHOLDER],
        36: ["Please enter a number from %d to %d."],
    }),
    "ScreenGER004.dat": (["Blinds", "Slats and turning of the chosen blind actuator."], {
        4: ["Slat operation", "Turn on sun", "Turn on ventilation", "Turn after a run", "Turn after a stop",
            "Slat position (%)", "Reversing factor (%)", "Slat run time (s)", "Dead time (ms)"],
        7: ENGLISH_STATUS,
        12: ["Up", "Down", "Both", "None"],
    }),
    "ScreenGER005.dat": (["Dimmer", "Staircase light, intermediate position and reset of the chosen device."], {
        4: ["Staircase light", "Staircase light time (s)", "Intermediate position", "Manual position",
            "Intermediate position (%)", "Reset"],
        7: ENGLISH_STATUS,
        12: ["Values", "Codes", "All"],
        13: ["Do you really want to reset the device?", "Reset device"],
    }),
    TEACH_SCREEN: (["Teach-in", "Teach devices in and out of the central unit."], {
        1: ["No.", "Code", "Address", "Name", "Type"],
        2: ["Send to all channels (extended)"],
        3: ["Radio code (hex):"],
        4: ["Teach in", "Teach out", "Delete"],
        5: ["Teach in", "Teach out", "Delete"],
        7: ["Press a key of the central unit or send a telegram to the radio code.", "The telegram was sent."],
        8: ["Keys of the central unit"],
        9: ["Telegram to a device"],
        11: ["Result", "The central unit reports error %d.", "The central unit reports an unknown result.",
             "The device %a (%b) was taught in.", "The device was taught out.",
             "The central unit's device memory is full.", "No device was found."],
        35: ["The central unit reported no result."],
    }),
}


def wording(name, common, own):
    if name == TEACH_SCREEN:
        return dict(own)
    merged = dict(common)
    merged.update(own)
    return merged


def screens(obj, states):
    result = {}
    for language, texts, common in (("Deutsch", GERMAN, GERMAN_COMMON), ("English", ENGLISH, ENGLISH_COMMON)):
        for name, (headings, own) in texts.items():
            objects = []
            for number, entry in sorted(wording(name, common, own).items()):
                entry = entry if isinstance(entry, dict) else {"texts": entry}
                # Empty lines are skipped when a description is read: every line must say something.
                assert all(line for line in entry.get("texts", ())), (name, number)
                bitmaps = states("ReadStatus") if number == READ_BUTTON and name != TEACH_SCREEN else ()
                objects.append(obj(number, texts=entry.get("texts", ()), bitmaps=bitmaps,
                                   tooltip=entry.get("tooltip")))
            result.setdefault(name, {})[language] = (headings, objects)
    # Both languages describe the same objects.
    for name in result:
        assert GERMAN[name][1].keys() == ENGLISH[name][1].keys(), name
    return result
