"""Wording of the sensor's pages: names (ScreenUWS002.dat), the three threshold pages
(ScreenUWS004.dat sun and temperature, ScreenUWS005.dat twilight, ScreenUWS006.dat wind and rain),
general settings (ScreenUWS007.dat) and the test page (ScreenUWS010.dat) with its telegram
templates: group, command and up to ten more bytes in hexadecimal, blanks between the bytes."""

from _pages import bilingual_screens

# Test telegrams, object 10 of the test page: texts 0..8 are the start and stop telegrams of tests
# 1..6 (1: start 0; 2: start 1, stop 2; 3: start 3; 4: start 4; 5: start 5, stop 6; 6: start 7,
# stop 8). Group 0x14 is the sensor's test group; the command names the condition.
TEMPLATES = [
    "14 81 01",                               # sun: sun protection as if the threshold were passed
    "14 82 01", "14 82 00",                   # twilight: close as at dusk / end it
    "14 83 01",                               # wind alarm
    "14 84 01",                               # rain alarm
    "14 85 01", "14 85 00",                   # temperature: as if the threshold were passed / end it
    "14 86 01 00 05 00 1E 00 3C 00 78 00",    # run through every receiver: pauses 5, 30, 60, 120 s
    "14 86 00",
]

GROUPS = {"Deutsch": ["Gruppe A", "Gruppe B", "Gruppe C", "Gruppe D", "Gruppe E"],
          "English": ["Group A", "Group B", "Group C", "Group D", "Group E"]}
GROUP_TIP = {"Deutsch": "Die Grenzwertgruppe, deren Einstellungen gezeigt werden",
             "English": "The threshold group whose settings are shown"}
READ_TIP = {"Deutsch": "Die Messwerte jetzt beim Sensor abfragen",
            "English": "Ask the sensor for its readings now"}

DIRECTIONS = {
    "Deutsch": ["N (0°)", "NNO (22,5°)", "NO (45°)", "ONO (67,5°)", "O (90°)", "OSO (112,5°)", "SO (135°)",
                "SSO (157,5°)", "S (180°)", "SSW (202,5°)", "SW (225°)", "WSW (247,5°)", "W (270°)",
                "WNW (292,5°)", "NW (315°)", "NNW (337,5°)"],
    "English": ["N (0°)", "NNE (22.5°)", "NE (45°)", "ENE (67.5°)", "E (90°)", "ESE (112.5°)", "SE (135°)",
                "SSE (157.5°)", "S (180°)", "SSW (202.5°)", "SW (225°)", "WSW (247.5°)", "W (270°)",
                "WNW (292.5°)", "NW (315°)", "NNW (337.5°)"],
}
DAYS = {"Deutsch": ["Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"],
        "English": ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]}
SHORT_DAYS = {"Deutsch": ["Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"],
              "English": ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]}

COUNTRIES = {
    "Deutsch": ["Deutschland", "Österreich", "Schweiz", "Niederlande", "Luxemburg", "Belgien", "Polen",
                "Tschechien", "Dänemark", "Liechtenstein", "Monaco", "Andorra", "San Marino", "Ungarn",
                "Slowenien", "Italien", "Spanien", "Portugal", "Schweden", "Norwegen", "Frankreich",
                "Großbritannien"],
    "English": ["Germany", "Austria", "Switzerland", "Netherlands", "Luxembourg", "Belgium", "Poland", "Czechia",
                "Denmark", "Liechtenstein", "Monaco", "Andorra", "San Marino", "Hungary", "Slovenia", "Italy",
                "Spain", "Portugal", "Sweden", "Norway", "France", "United Kingdom"],
}


def shared(language):
    return {0: {"texts": GROUPS[language], "tooltip": GROUP_TIP[language]},
            1: {"tooltip": READ_TIP[language], "bitmaps": "SensorAsk"}}


GERMAN = {
    "ScreenUWS002.dat": (["Sensor-Namen", "Namen für die Grenzwertgruppen und die Empfänger des Sensors."], {
        0: {"texts": ["Grenzwertgruppen und Empfänger des Sensors:"]},
        1: {"texts": ["Typ", "Name", "Adresse", "Schlüssel", "Herkunft"],
            "tooltip": "Eine Zeile wählen, um ihren Namen zu ändern"},
        2: {"texts": ["Name der gewählten Zeile:"]},
        3: {"tooltip": "Der Name, den das Programm für die gewählte Gruppe oder den Empfänger zeigt"},
        4: {"texts": ["Grenzwertgruppe"]},
    }),
    "ScreenUWS004.dat": (["Grenzwerte: Sonne und Temperatur",
                          "Wann die Gruppe wegen Helligkeit, Sonne oder Temperatur schaltet."], {
        **shared("Deutsch"),
        2: {"texts": ["Helligkeit: keine Messung", "Helligkeit jetzt: %d"]},
        3: {"texts": ["Helligkeit auswerten"]},
        4: {"texts": ["Sonnenstand auswerten"]},
        5: {"texts": ["Temperatur auswerten"]},
        6: {"texts": ["Helligkeitsschwelle (1..100):"], "tooltip": "Ab dieser Helligkeit wird beschattet"},
        7: {"texts": ["Verzögerung 1 (1..30):"]},
        8: {"texts": ["Verzögerung 2 (1..30):"]},
        9: {"texts": ["Sonne: noch keine Messung", "Sonne jetzt: Richtung %d°, Höhe %e°"]},
        11: {"texts": ["Temperaturschwelle in °C (-5..26):"],
             "tooltip": "Ab dieser Temperatur wird beschattet"},
        12: {"texts": ["Helligkeit"]},
        13: {"texts": ["Sonnenstand"]},
        14: {"texts": ["Temperatur"]},
        15: {"texts": ["Richtungsbereich:"]},
        16: {"texts": ["keiner", "± 22,5°", "± 45°", "± 67,5°", "± 90°"]},
        17: {"texts": ["Mitte:"]},
        18: {"texts": DIRECTIONS["Deutsch"]},
        20: {"texts": ["Jede Sonnenrichtung zählt", "Sonnenrichtung von %d° bis %e°"]},
        21: {"texts": ["Höhenbereich:"]},
        22: {"texts": ["keiner", "± 8°", "± 16°", "± 24°", "-", "± 13°", "± 26°"]},
        23: {"texts": ["Mitte:"]},
        24: {"texts": ["0°", "22,5°", "45°", "67,5°", "-", "13°", "26°", "39°", "52°", "65°", "78°"]},
        26: {"texts": ["Jede Sonnenhöhe zählt", "Sonnenhöhe von %d° bis %e°"]},
        28: {"texts": ["Temperatur: noch keine Messung", "Temperatur jetzt: %d °C"]},
    }),
    "ScreenUWS005.dat": (["Grenzwerte: Dämmerung",
                          "Wann die Gruppe morgens und abends bei Dämmerung schaltet."], {
        **shared("Deutsch"),
        2: {"texts": ["Helligkeit: keine Messung", "Helligkeit jetzt: %d"]},
        3: {"texts": ["Morgens", "Abends"]},
        4: {"texts": DAYS["Deutsch"] + ["—"]},
        5: {"texts": ["Tag", "Morgens", "Abends"]},
        6: {"texts": ["Dämmerungsschaltung ein"], "tooltip": "Die Gruppe schaltet bei Dämmerung"},
        7: {"texts": ["Jeden Tag gleich", "Montag bis Freitag", "Wochenende", "Einzelne Tage"]},
        8: {"texts": SHORT_DAYS["Deutsch"]},
        9: {"texts": ["Frühestens / spätestens um:"], "tooltip": "Uhrzeit des gewählten Tages (Stunden:Minuten)"},
        10: {"texts": ["Helligkeitsschwelle (1..100):"], "tooltip": "Die Helligkeit, bei der geschaltet wird"},
        11: {"texts": ["Zeiten"]},
        12: {"texts": ["Tage"]},
        15: {"texts": ["Faktor: %d"], "tooltip": "Faktor der Dämmerungsschwelle (1..9)"},
    }),
    "ScreenUWS006.dat": (["Grenzwerte: Wind und Regen", "Wann die Gruppe wegen Wind oder Regen schaltet."], {
        **shared("Deutsch"),
        2: {"texts": ["Wind: noch keine Messung", "Wind jetzt: %d m/s"]},
        3: {"texts": ["Wind auswerten"]},
        4: {"texts": ["Regen auswerten"]},
        5: {"texts": ["Windschwelle in m/s (1..32):"], "tooltip": "Ab dieser Windgeschwindigkeit wird eingefahren"},
        6: {"texts": ["Wind"]},
        7: {"texts": ["Regen: noch keine Messung", "Jetzt trocken", "Jetzt Regen"]},
        8: {"texts": ["Regen"]},
    }),
    "ScreenUWS007.dat": (["Allgemeine Einstellungen des Sensors", "Version, Uhr und Standort des Sensors."], {
        0: {"texts": ["Grenzwerte des Sensors aktiv"], "tooltip": "Der Sensor schaltet seine Gruppen"},
        1: {"texts": ["Version des Sensors: unbekannt", "Version des Sensors: %d"]},
        2: {"tooltip": "Die Uhr des Sensors abfragen", "bitmaps": "ClockRead"},
        3: {"tooltip": "Die Uhr des Sensors auf die Zeit dieses PCs stellen", "bitmaps": "ClockSet"},
        4: {"texts": ["Standort:"]},
        5: {"texts": ["Grenzwertsätze: %d"]},
        6: {"texts": ["%f, %e (Nr. %d)"]},
        7: {"texts": ["Uhr des Sensors:"]},
        8: {"texts": ["noch nicht abgefragt", "%T.%M.%J %h:%m:%s %d", "(gestellt)", "(nicht gestellt)"]},
        9: {"texts": ["Sendeabstand aktiv:"], "tooltip": "Nur für den Service"},
        10: {"tooltip": "Sendeabstand (1..100)"},
        11: {"texts": ["(1..100)"]},
        12: {"texts": ["Einstellungen für Fachleute zeigen"]},
        13: {"texts": ["Nur ändern, wenn Sie wissen, was Sie tun."]},
        14: {"texts": ["Empfindlichkeit: %d"]},
        15: {"texts": ["00 00 00 01", "00 00 00 0A", "00 00 00 01", "00 00 00 05"],
             "tooltip": "Empfindlichkeit der Helligkeitsmessung"},
        16: {"texts": ["sehr empfindlich", "empfindlich", "mittel", "träge", "sehr träge"]},
        17: {"texts": ["Windfaktor: %d"]},
        18: {"texts": ["00 00 00 32", "00 00 00 C8", "00 00 00 01", "00 00 00 64"], "tooltip": "Korrektur der Windmessung"},
        19: {"texts": COUNTRIES["Deutsch"]},
    }),
    "ScreenUWS010.dat": (["Sensor testen", "Der Sensor führt einen Test für die gewählte Gruppe aus."], {
        0: {"texts": GROUPS["Deutsch"], "tooltip": "Die Grenzwertgruppe, die getestet wird"},
        1: {"texts": ["Sonne: Beschattung wie bei überschrittener Schwelle"]},
        2: {"texts": ["Dämmerung: Schließen wie am Abend (Stopp beendet)"]},
        3: {"texts": ["Windalarm auslösen"]},
        4: {"texts": ["Regenalarm auslösen"]},
        5: {"texts": ["Temperatur: wie bei überschrittener Schwelle (Stopp beendet)"]},
        6: {"texts": ["Alle Empfänger der Gruppe nacheinander ansprechen (Stopp beendet)"]},
        7: {"texts": ["Einen Test wählen und Start drücken. Die Empfänger der Gruppe reagieren wie bei "
                      "echtem Wetter; Stopp beendet die Tests, die andauern."]},
        8: {"tooltip": "Den gewählten Test starten", "bitmaps": "TestStart"},
        9: {"tooltip": "Den gewählten Test beenden", "bitmaps": "TestStop"},
        10: {"texts": TEMPLATES},
    }),
}

ENGLISH = {
    "ScreenUWS002.dat": (["Sensor names", "Names of the sensor's threshold groups and receivers."], {
        0: {"texts": ["Threshold groups and receivers of the sensor:"]},
        1: {"texts": ["Type", "Name", "Address", "Key", "Source"],
            "tooltip": "Choose a row to change its name"},
        2: {"texts": ["Name of the chosen row:"]},
        3: {"tooltip": "The name the program shows for the chosen group or receiver"},
        4: {"texts": ["Threshold group"]},
    }),
    "ScreenUWS004.dat": (["Thresholds: sun and temperature",
                          "When the group switches for brightness, the sun's position or temperature."], {
        **shared("English"),
        2: {"texts": ["Brightness: not measured", "Brightness now: %d"]},
        3: {"texts": ["Use the brightness"]},
        4: {"texts": ["Use the sun's position"]},
        5: {"texts": ["Use the temperature"]},
        6: {"texts": ["Brightness threshold (1..100):"], "tooltip": "Shade from this brightness on"},
        7: {"texts": ["Delay 1 (1..30):"]},
        8: {"texts": ["Delay 2 (1..30):"]},
        9: {"texts": ["Sun: not measured yet", "Sun now: direction %d°, height %e°"]},
        11: {"texts": ["Temperature threshold in °C (-5..26):"], "tooltip": "Shade from this temperature on"},
        12: {"texts": ["Brightness"]},
        13: {"texts": ["Sun position"]},
        14: {"texts": ["Temperature"]},
        15: {"texts": ["Direction range:"]},
        16: {"texts": ["none", "± 22.5°", "± 45°", "± 67.5°", "± 90°"]},
        17: {"texts": ["Centre:"]},
        18: {"texts": DIRECTIONS["English"]},
        20: {"texts": ["Every direction of the sun counts", "Sun direction from %d° to %e°"]},
        21: {"texts": ["Height range:"]},
        22: {"texts": ["none", "± 8°", "± 16°", "± 24°", "-", "± 13°", "± 26°"]},
        23: {"texts": ["Centre:"]},
        24: {"texts": ["0°", "22.5°", "45°", "67.5°", "-", "13°", "26°", "39°", "52°", "65°", "78°"]},
        26: {"texts": ["Every height of the sun counts", "Sun height from %d° to %e°"]},
        28: {"texts": ["Temperature: not measured yet", "Temperature now: %d °C"]},
    }),
    "ScreenUWS005.dat": (["Thresholds: twilight", "When the group switches at dawn and at dusk."], {
        **shared("English"),
        2: {"texts": ["Brightness: not measured", "Brightness now: %d"]},
        3: {"texts": ["Morning", "Evening"]},
        4: {"texts": DAYS["English"] + ["—"]},
        5: {"texts": ["Day", "Morning", "Evening"]},
        6: {"texts": ["Twilight switching on"], "tooltip": "The group switches at twilight"},
        7: {"texts": ["Every day the same", "Monday to Friday", "Weekend", "Single days"]},
        8: {"texts": SHORT_DAYS["English"]},
        9: {"texts": ["Not before / not after:"], "tooltip": "Time of the chosen day (hours:minutes)"},
        10: {"texts": ["Brightness threshold (1..100):"], "tooltip": "The brightness at which the group switches"},
        11: {"texts": ["Times"]},
        12: {"texts": ["Days"]},
        15: {"texts": ["Factor: %d"], "tooltip": "Factor of the twilight threshold (1..9)"},
    }),
    "ScreenUWS006.dat": (["Thresholds: wind and rain", "When the group switches for wind or rain."], {
        **shared("English"),
        2: {"texts": ["Wind: not measured yet", "Wind now: %d m/s"]},
        3: {"texts": ["Use the wind"]},
        4: {"texts": ["Use the rain"]},
        5: {"texts": ["Wind threshold in m/s (1..32):"], "tooltip": "Retract from this wind speed on"},
        6: {"texts": ["Wind"]},
        7: {"texts": ["Rain: not measured yet", "Dry now", "Raining now"]},
        8: {"texts": ["Rain"]},
    }),
    "ScreenUWS007.dat": (["General sensor settings", "Version, clock and location of the sensor."], {
        0: {"texts": ["Sensor thresholds active"], "tooltip": "The sensor switches its groups"},
        1: {"texts": ["Sensor version: unknown", "Sensor version: %d"]},
        2: {"tooltip": "Ask the sensor for its clock", "bitmaps": "ClockRead"},
        3: {"tooltip": "Set the sensor's clock to this PC's time", "bitmaps": "ClockSet"},
        4: {"texts": ["Location:"]},
        5: {"texts": ["Threshold sets: %d"]},
        6: {"texts": ["%f, %e (no. %d)"]},
        7: {"texts": ["Sensor clock:"]},
        8: {"texts": ["not asked yet", "%J-%M-%T %h:%m:%s %d", "(set)", "(not set)"]},
        9: {"texts": ["Sending interval active:"], "tooltip": "For service only"},
        10: {"tooltip": "Sending interval (1..100)"},
        11: {"texts": ["(1..100)"]},
        12: {"texts": ["Show the settings for experts"]},
        13: {"texts": ["Change these only if you know what you are doing."]},
        14: {"texts": ["Sensitivity: %d"]},
        15: {"texts": ["00 00 00 01", "00 00 00 0A", "00 00 00 01", "00 00 00 05"],
             "tooltip": "Sensitivity of the brightness measurement"},
        16: {"texts": ["very sensitive", "sensitive", "medium", "slow", "very slow"]},
        17: {"texts": ["Wind factor: %d"]},
        18: {"texts": ["00 00 00 32", "00 00 00 C8", "00 00 00 01", "00 00 00 64"], "tooltip": "Correction of the wind measurement"},
        19: {"texts": COUNTRIES["English"]},
    }),
    "ScreenUWS010.dat": (["Test the sensor", "The sensor carries out a test for the chosen group."], {
        0: {"texts": GROUPS["English"], "tooltip": "The threshold group to test"},
        1: {"texts": ["Sun: shade as if the threshold were passed"]},
        2: {"texts": ["Twilight: close as in the evening (stop ends it)"]},
        3: {"texts": ["Set off the wind alarm"]},
        4: {"texts": ["Set off the rain alarm"]},
        5: {"texts": ["Temperature: as if the threshold were passed (stop ends it)"]},
        6: {"texts": ["Address every receiver of the group in turn (stop ends it)"]},
        7: {"texts": ["Choose a test and press start. The group's receivers act as in real weather; "
                      "stop ends the tests that last."]},
        8: {"tooltip": "Start the chosen test", "bitmaps": "TestStart"},
        9: {"tooltip": "End the chosen test", "bitmaps": "TestStop"},
        10: {"texts": TEMPLATES},
    }),
}


def screens(obj, states):
    return bilingual_screens(obj, states, GERMAN, ENGLISH)
