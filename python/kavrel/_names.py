"""Python names for the library's element names, and the nearest names for a message."""

from __future__ import annotations

import difflib
import re
from typing import Dict, Iterable, List

# The Python attribute on Image of each family key.
FAMILY_ATTRIBUTES: Dict[str, str] = {
    "pins": "pins",
    "status": "status",
    "settings": "settings",
    "menulocks": "menu_locks",
    "channels": "channels",
    "labels": "labels",
    "selcallin": "selcall_in",
    "selcallout": "selcall_out",
    "idbook": "id_book",
    "phonebook": "phone_book",
    "scantables": "scan_tables",
    "exclusionzones": "exclusion_zones",
}

_WORD_BREAK = re.compile(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])")


def snake_case(name: str) -> str:
    """"RXFrequency" -> "rx_frequency", "ScanTable3Label" -> "scan_table3_label",
    "Time.hours" -> "time_hours", "ProtectedMenu.RFSettings.NoiseBlanker" ->
    "protected_menu_rf_settings_noise_blanker"."""
    words = _WORD_BREAK.sub("_", name.replace(".", "_")).lower()
    return re.sub(r"_+", "_", words).strip("_")


def nearest(name: str, names: Iterable[str], count: int = 3) -> List[str]:
    """Up to `count` distinct names close to `name`, the closest first. A name given twice
    (a family's key that is also its attribute name) is offered once."""
    listed = list(dict.fromkeys(names))
    close = difflib.get_close_matches(name, listed, n=count, cutoff=0.6)
    if not close:
        lowered = name.lower()
        close = [n for n in listed if lowered and (n.lower().startswith(lowered) or lowered in n.lower())][:count]
    return close


def did_you_mean(name: str, names: Iterable[str]) -> str:
    close = nearest(name, names)
    return f"; did you mean {' or '.join(close)}?" if close else ""
