"""What the page modules share: both languages' description objects built from their wording."""


def bilingual_screens(obj, states, german, english, buttons=None):
    """{file name: {"Deutsch": (headings, objects), "English": (...)}} for every file of `german`.
    An object's pictures are the button states named in buttons[file][number], or in the object's
    own "bitmaps"; a picture button without a tooltip is a slip."""
    result = {}
    for name in german:
        result[name] = {}
        for folder, wording in (("Deutsch", german), ("English", english)):
            headings, objects = wording[name]

            def pictures(number):
                if buttons is not None and number in buttons[name]:
                    return buttons[name][number]
                return objects[number].get("bitmaps")

            assert all("tooltip" in objects[n] for n in objects if pictures(n)), name
            result[name][folder] = (headings, [
                obj(number, texts=objects[number].get("texts", ()),
                    bitmaps=states(pictures(number)) if pictures(number) else (),
                    tooltip=objects[number].get("tooltip"))
                for number in sorted(objects)])
    return result
