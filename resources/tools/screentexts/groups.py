"""Wording of the two group pages: members and name (Screen006.dat), weekly times
(Screen007.dat). The object numbers are the ones the pages read."""

from _pages import bilingual_screens

# Picture buttons of the member page: object number -> bitmap stem.
MEMBER_BUTTONS = {3: "GroupAdd", 4: "GroupRemove", 5: "GroupClear"}

GERMAN_DAYS = ["Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag",
               "Montag bis Freitag", "Samstag und Sonntag", "Alle Tage", "\u2013"]
ENGLISH_DAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday",
                "Monday to Friday", "Saturday and Sunday", "Every day", "\u2013"]

GERMAN = {
    "Screen006.dat": (["Gruppen", "W\u00e4hlen Sie die Mitglieder und den Namen jeder Gruppe."], {
        0: {"texts": ["Platz", "Nr.", "Name", "Funkadresse"]},
        1: {"texts": ["Nr.", "Name", "Funkadresse"]},
        2: {"texts": ["Nr.", "Name"]},
        3: {"tooltip": "Gew\u00e4hltes Ger\u00e4t in die Gruppe aufnehmen"},
        4: {"tooltip": "Gew\u00e4hltes Mitglied aus der Gruppe nehmen"},
        5: {"tooltip": "Alle Mitglieder aus der Gruppe nehmen"},
        6: {"texts": ["Mitglieder der Gruppe", "Ger\u00e4te, die nicht in der Gruppe sind", "Name der Gruppe"]},
        7: {"texts": ["Die Gruppe hat bereits neun Mitglieder.\\nBitte w\u00e4hlen Sie in der Liste der "
                      "Mitglieder das Mitglied, das ersetzt werden soll."]},
        8: {"texts": ["Gruppen"]},
    }),
    "Screen007.dat": (["Gruppenzeiten", "Legen Sie die Schaltzeiten jeder Gruppe f\u00fcr die Woche fest."], {
        0: {"texts": ["Gruppen"]},
        1: {"texts": ["Tag", "Zeit 1", "Aktion 1", "Zeit 2", "Aktion 2"]},
        2: {"texts": GERMAN_DAYS},
        3: {"texts": GERMAN_DAYS},
        4: {"texts": ["Zeitprogramm 1", "Zeitprogramm 2"]},
        5: {"texts": ["Alle Tage gleich", "Werktage und Wochenende", "Jeder Tag einzeln", "Keine Schaltzeiten"]},
        6: {"texts": ["Zeit 1", "Zeit 2"]},
        7: {"texts": ["Zufallsfunktion", "Astrofunktion"]},
        8: {"texts": ["Auf", "Ab", "Ein", "Aus"]},
        9: {"tooltip": "Zeit 1 des gew\u00e4hlten Tages"},
        10: {"tooltip": "Zeit 2 des gew\u00e4hlten Tages"},
        11: {"texts": ["Schaltzeiten von Zeitprogramm 1", "Schaltzeiten von Zeitprogramm 2"]},
        12: {"texts": ["Auf", "Ab", "Ein", "Aus"]},
        13: {"texts": ["Zeitprogramm"]},
        14: {"texts": ["Einteilung der Woche"]},
        15: {"texts": ["Optionen"]},
    }),
}

ENGLISH = {
    "Screen006.dat": (["Groups", "Choose the members and the name of each group."], {
        0: {"texts": ["Slot", "No.", "Name", "Radio address"]},
        1: {"texts": ["No.", "Name", "Radio address"]},
        2: {"texts": ["No.", "Name"]},
        3: {"tooltip": "Add the chosen device to the group"},
        4: {"tooltip": "Take the chosen member out of the group"},
        5: {"tooltip": "Take all members out of the group"},
        6: {"texts": ["Members of the group", "Devices not in the group", "Name of the group"]},
        7: {"texts": ["The group already has nine members.\\nPlease choose the member to be replaced in the "
                      "list of members."]},
        8: {"texts": ["Groups"]},
    }),
    "Screen007.dat": (["Group times", "Set the switching times of each group for the week."], {
        0: {"texts": ["Groups"]},
        1: {"texts": ["Day", "Time 1", "Action 1", "Time 2", "Action 2"]},
        2: {"texts": ENGLISH_DAYS},
        3: {"texts": ENGLISH_DAYS},
        4: {"texts": ["Time program 1", "Time program 2"]},
        5: {"texts": ["Every day the same", "Workdays and weekend", "Each day on its own", "No switching times"]},
        6: {"texts": ["Time 1", "Time 2"]},
        7: {"texts": ["Random function", "Astro function"]},
        8: {"texts": ["Up", "Down", "On", "Off"]},
        9: {"tooltip": "Time 1 of the chosen day"},
        10: {"tooltip": "Time 2 of the chosen day"},
        11: {"texts": ["Switching times of time program 1", "Switching times of time program 2"]},
        12: {"texts": ["Up", "Down", "On", "Off"]},
        13: {"texts": ["Time program"]},
        14: {"texts": ["Days of the week"]},
        15: {"texts": ["Options"]},
    }),
}

BUTTONS = {"Screen006.dat": MEMBER_BUTTONS, "Screen007.dat": {}}


def screens(obj, states):
    return bilingual_screens(obj, states, GERMAN, ENGLISH, BUTTONS)
