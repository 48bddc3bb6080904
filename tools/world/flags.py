"""Country names as the app derives them from the flag picture file names.

A flag file is called <slug>.png, where the slug is the English country name
folded to ASCII, lower-cased, with every run of other characters turned into
one dash. The app turns the slug back into a name by replacing dashes with
blanks and capitalising each word (first letter upper, the rest lower).
"""

import json
import re
import unicodedata

# Letters that NFKD does not split into a base letter and a combining mark.
_EXTRA_FOLDS = {
    "ø": "o", "Ø": "O", "æ": "ae", "Æ": "AE", "œ": "oe", "Œ": "OE",
    "ł": "l", "Ł": "L", "đ": "d", "Đ": "D", "ð": "d", "Ð": "D",
    "ß": "ss", "þ": "th", "Þ": "TH", "ı": "i", "ħ": "h", "Ħ": "H",
}


def fold_ascii(text):
    text = "".join(_EXTRA_FOLDS.get(ch, ch) for ch in text)
    decomposed = unicodedata.normalize("NFKD", text)
    return "".join(ch for ch in decomposed if not unicodedata.combining(ch))


def flag_slug(country):
    slug = re.sub(r"[^a-z0-9]+", "-", fold_ascii(country).lower())
    return slug.strip("-")


def name_from_slug(slug):
    spaced = re.sub(r"[\d-]", "", slug.replace("-", " ")).strip()
    return " ".join(w[:1].upper() + w[1:].lower() for w in spaced.split(" "))


def derived_names(countries):
    """countries: iterable of English names; returns the sorted unique app names."""
    return sorted({name_from_slug(flag_slug(c)) for c in countries} - {""})


def names_from_table(path):
    with open(path, encoding="utf-8") as fh:
        return derived_names(json.load(fh).values())
