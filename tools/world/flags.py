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
        table = json.load(fh)
    return derived_names(common_name(code, country) for code, country in table.items())


# The flag set's table uses formal or awkward names ("Korea, Republic of", "Swaziland"); files
# are named after the common English short name a fan searches for instead.
COMMON_NAMES = {
    "BN": "Brunei",
    "BO": "Bolivia",
    "CC": "Cocos Islands",
    "CD": "DR Congo",
    "CI": "Ivory Coast",
    "CZ": "Czechia",
    "FK": "Falkland Islands",
    "FM": "Micronesia",
    "IR": "Iran",
    "KP": "North Korea",
    "KR": "South Korea",
    "LA": "Laos",
    "MD": "Moldova",
    "MK": "North Macedonia",
    "PN": "Pitcairn Islands",
    "RU": "Russia",
    "SH": "Saint Helena",
    "SJ": "Svalbard and Jan Mayen",
    "SX": "Sint Maarten",
    "SY": "Syria",
    "SZ": "Eswatini",
    "TL": "East Timor",
    "TZ": "Tanzania",
    "UM": "United States Minor Outlying Islands",
    "VA": "Vatican City",
    "VE": "Venezuela",
    "VG": "British Virgin Islands",
    "VI": "United States Virgin Islands",
    "VN": "Vietnam",
    "WF": "Wallis and Futuna",
}

# Other names fans type, beside the ISO codes and the set's own names.
EXTRA_ALIASES = {
    "AE": ["UAE"],
    "CD": ["Democratic Republic of the Congo", "Congo-Kinshasa"],
    "CG": ["Congo-Brazzaville"],
    "CV": ["Cabo Verde"],
    "GB": ["UK", "Britain", "Great Britain"],
    "GB-ENG": ["ENG"],
    "GB-NIR": ["NIR"],
    "GB-SCT": ["SCO"],
    "GB-WLS": ["WAL"],
    "KR": ["Korea"],
    "MK": ["Macedonia"],
    "MM": ["Burma"],
    "NL": ["Holland"],
    "TL": ["Timor-Leste"],
    "TR": ["Turkiye"],
    "US": ["USA", "America", "United States of America"],
}


def common_name(code, country):
    """The name a flag file is named after: the common short name, else the set's own."""
    return COMMON_NAMES.get(code, country)


def former_slug(code, country):
    """The file name the set's own name gave before the common names; None when unchanged."""
    old = flag_slug(country)
    return old if old != flag_slug(common_name(code, country)) else None
