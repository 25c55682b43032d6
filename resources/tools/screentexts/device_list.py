"""Wording of the device list page (Screen005.dat): the devices of the central unit and the two
weekly time programs (blocks B and A) of the one selected."""

# Lines 7..9 of the day-row object are not shown; line 10 is the placeholder of the cells a mode
# leaves without a time. Empty lines are skipped when the file is read, so the lines in between
# repeat the placeholder to keep it at line 10.
PLACEHOLDER = "\u2013"

# Options without a text are not offered by the option combo; a single blank keeps the lines of
# the options after them in place.
NO_OPTION = " "

WORDING = {
    "Deutsch": (["Ger\u00e4te", "W\u00e4hlen Sie ein Ger\u00e4t und stellen Sie seine Schaltzeiten ein."], {
        1: ["Nr.", "Name", "Typ", "Adresse"],
        2: ["Tag", "Zeit B", "Aktion B", "Zeit A", "Aktion A"],
        3: ["Schaltzeiten"],
        4: ["Wochentage"],
        5: ["Die Zentrale verwendet die Astrozeiten des Standorts.",
            "Die Astrozeiten des Standorts sind ausgeschaltet (Einstellungen der Zentrale)."],
        6: ["Die Schaltzeiten werden zuf\u00e4llig verschoben (\u00b115 min).",
            "Die Schaltzeiten werden nicht zuf\u00e4llig verschoben (Einstellungen der Zentrale)."],
        7: ["Zeitblock B", "Zeitblock A"],
        9: ["Keine Aktion", "Auf", "Ab", "Stopp", "Ein", "Aus", "L\u00fcften", "Beschatten",
            "Zwischenposition 1", "Zwischenposition 2", "Helligkeit 1", "Helligkeit 2", "Automatik aus"],
        10: ["Zeit f\u00fcr Block B:", "Zeit f\u00fcr Block A:"],
        11: {"tooltip": "Schaltzeit des gew\u00e4hlten Tages (Stunden:Minuten)"},
        13: ["Jeden Tag", "Mo \u2013 Fr", "Sa und So", "Einzeltage"],
        14: ["Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"],
        15: ["Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"] + [PLACEHOLDER] * 4,
        16: ["Automatikbefehle der Zentrale f\u00fcr dieses Ger\u00e4t sperren"],
        17: {"texts": ["Soll %s wirklich aus dem System dauerhaft gel\u00f6scht werden?"],
             "tooltip": "Ger\u00e4t aus der Zentrale l\u00f6schen"},
        18: ["Feste Uhrzeit", "Sonnenaufgang", "Sonnenuntergang", "Fr\u00fchestens Sonnenaufgang",
             "Sp\u00e4testens Sonnenuntergang"] + [NO_OPTION] * 9 + ["Standard Zeitblock B", "Standard Zeitblock A"],
    }),
    "English": (["Devices", "Choose a device and set its switching times."], {
        1: ["No.", "Name", "Type", "Address"],
        2: ["Day", "Time B", "Action B", "Time A", "Action A"],
        3: ["Switching times"],
        4: ["Days of the week"],
        5: ["The central unit uses the astro times of its location.",
            "The astro times of the location are switched off (central unit settings)."],
        6: ["Switching times are shifted at random (\u00b115 min).",
            "Switching times are not shifted at random (central unit settings)."],
        7: ["Time block B", "Time block A"],
        9: ["No action", "Up", "Down", "Stop", "On", "Off", "Ventilate", "Shade",
            "Intermediate position 1", "Intermediate position 2", "Brightness 1", "Brightness 2", "Automatic off"],
        10: ["Time for block B:", "Time for block A:"],
        11: {"tooltip": "Switching time of the chosen day (hours:minutes)"},
        13: ["Every day", "Mon \u2013 Fri", "Sat and Sun", "Single days"],
        14: ["Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"],
        15: ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"] + [PLACEHOLDER] * 4,
        16: ["Block the central unit's automatic commands for this device"],
        17: {"texts": ["Do you really want to delete %s from the system for good?"],
             "tooltip": "Delete the device from the central unit"},
        18: ["Fixed time", "Sunrise", "Sunset", "Sunrise at the earliest", "Sunset at the latest"]
            + [NO_OPTION] * 9 + ["Standard time block B", "Standard time block A"],
    }),
}

DELETE_BUTTON = 17


def screens(obj, states):
    result = {}
    for language, (headings, wording) in WORDING.items():
        assert len(wording[9]) == 13 and len(wording[18]) == 16 and len(wording[15]) == 11, language
        objects = []
        for number in sorted(wording):
            entry = wording[number] if isinstance(wording[number], dict) else {"texts": wording[number]}
            bitmaps = states("DeleteDevice") if number == DELETE_BUTTON else ()
            objects.append(obj(number, texts=entry.get("texts", ()), bitmaps=bitmaps, tooltip=entry.get("tooltip")))
        result[language] = (headings, objects)
    return {"Screen005.dat": result}
