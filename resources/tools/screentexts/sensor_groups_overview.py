"""Wording of two sensor pages: the assignment of receivers to the threshold groups
(ScreenUWS003.dat) and the overview of all named groups with its export and printout
(ScreenUWS008.dat). The object numbers are the ones the pages read."""

from _pages import bilingual_screens

# Picture buttons: object number -> bitmap stem.
BUTTONS = {"ScreenUWS003.dat": {}, "ScreenUWS008.dat": {1: "ExportCsv", 4: "Print"}}

GERMAN_ROWS = [
    "Helligkeit", "Sonnenstand", "Temperatur", "Morgend\u00e4mmerung", "Abendd\u00e4mmerung", "Wind", "Regen",
    "aktiv", "inaktiv",
    "Helligkeitsschwelle %d", "Verz\u00f6gerung 1: %d", "Verz\u00f6gerung 2: %d",
    "kein Azimutbereich", "Azimut von %d\u00b0 bis %e\u00b0",
    "kein H\u00f6henbereich", "H\u00f6he von %d\u00b0 bis %e\u00b0",
    "Temperaturschwelle %d \u00b0C",
    "Mo", "Di", "Mi", "Do", "Fr", "Sa", "So", "--",
    "Windschwelle %d m/s", "schaltet bei Regen",
]

ENGLISH_ROWS = [
    "Brightness", "Sun position", "Temperature", "Morning twilight", "Evening twilight", "Wind", "Rain",
    "active", "inactive",
    "Brightness threshold %d", "Delay 1: %d", "Delay 2: %d",
    "no azimuth range", "Azimuth from %d\u00b0 to %e\u00b0",
    "no elevation range", "Elevation from %d\u00b0 to %e\u00b0",
    "Temperature threshold %d \u00b0C",
    "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "--",
    "Wind threshold %d m/s", "switches when it rains",
]

GERMAN_PRINT = [
    "Umweltsensor - \u00dcbersicht",
    "Seite %a von %b",
    "Umweltsensor %a: \u00dcbersicht der Grenzwertgruppen",
    "Gedruckt am %a.%b.%c um %d:%e Uhr",
    "Grenzwertgruppe %a",
    "Empf\u00e4nger dieser Gruppe:",
    "%a (%b), Adresse %c",
    "Die Werte der Gruppe %a stammen aus dem Sensor oder aus einer Datei.",
    "Die Werte der Gruppe %a sind Vorgaben; sie wurden weder aus dem Sensor noch aus einer Datei gelesen.",
    "Umweltsensor %a",
    "Alle Empf\u00e4nger von %a",
    "keine Gruppe",
    "%a. %b (%c), Adresse %d",
]

ENGLISH_PRINT = [
    "Environment sensor - overview",
    "Page %a of %b",
    "Environment sensor %a: overview of the threshold groups",
    "Printed on %a.%b.%c at %d:%e",
    "Threshold group %a",
    "Receivers of this group:",
    "%a (%b), address %c",
    "The values of group %a were read from the sensor or from a file.",
    "The values of group %a are defaults; they were read neither from the sensor nor from a file.",
    "Environment sensor %a",
    "All receivers of %a",
    "no group",
    "%a. %b (%c), address %d",
]

GERMAN = {
    "ScreenUWS003.dat": (["Gruppen zuordnen",
                          "W\u00e4hlen Sie, welche Empf\u00e4nger jede Grenzwertgruppe schaltet."], {
        0: {"texts": ["Keine Gruppe", "Gruppe A", "Gruppe B", "Gruppe C", "Gruppe D", "Gruppe E"],
            "tooltip": "Die Grenzwertgruppe, die den gew\u00e4hlten Empf\u00e4nger schaltet"},
        1: {"texts": ["Nr.", "Gruppe", "Adresse", "Empf\u00e4nger", "Typ"],
            "tooltip": "Die Empf\u00e4nger des Sensors und ihre Grenzwertgruppen"},
        2: {"texts": ["W\u00e4hlen Sie einen Empf\u00e4nger und dann seine Grenzwertgruppe."]},
    }),
    "ScreenUWS008.dat": (["\u00dcbersicht",
                          "Alle Einstellungen der benannten Grenzwertgruppen des Sensors."], {
        0: {"texts": ["Nr.", "Gruppe", "Einstellung", "Zustand", "Wert"],
            "tooltip": "Die Einstellungen jeder benannten Grenzwertgruppe"},
        1: {"texts": ["Exportieren"], "tooltip": "Die \u00dcbersicht als CSV-Datei speichern"},
        2: {"texts": GERMAN_ROWS},
        3: {"texts": ["Die \u00dcbersicht wurde gespeichert.",
                      "Die \u00dcbersicht konnte nicht gespeichert werden.",
                      "Die Datei \"%s\" gibt es bereits.\\nSoll sie ersetzt werden?"]},
        4: {"texts": ["Drucken"], "tooltip": "Die \u00dcbersicht mit den Empf\u00e4ngern jeder Gruppe drucken"},
        5: {"texts": GERMAN_PRINT},
    }),
}

ENGLISH = {
    "ScreenUWS003.dat": (["Assign groups",
                          "Choose which receivers each threshold group of the sensor switches."], {
        0: {"texts": ["No group", "Group A", "Group B", "Group C", "Group D", "Group E"],
            "tooltip": "The threshold group that switches the chosen receiver"},
        1: {"texts": ["No.", "Group", "Address", "Receiver", "Type"],
            "tooltip": "The sensor's receivers and their threshold groups"},
        2: {"texts": ["Choose a receiver, then its threshold group."]},
    }),
    "ScreenUWS008.dat": (["Overview",
                          "All settings of the sensor's named threshold groups."], {
        0: {"texts": ["No.", "Group", "Setting", "State", "Value"],
            "tooltip": "The settings of each named threshold group"},
        1: {"texts": ["Export"], "tooltip": "Save the overview as a CSV file"},
        2: {"texts": ENGLISH_ROWS},
        3: {"texts": ["The overview was saved.",
                      "The overview could not be saved.",
                      "The file \"%s\" already exists.\\nDo you want to replace it?"]},
        4: {"texts": ["Print"], "tooltip": "Print the overview with the receivers of each group"},
        5: {"texts": ENGLISH_PRINT},
    }),
}


def screens(obj, states):
    return bilingual_screens(obj, states, GERMAN, ENGLISH, BUTTONS)
