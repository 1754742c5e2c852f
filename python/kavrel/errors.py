"""The exceptions of the package, beside Python's own (IndexError, ValueError, TypeError)."""

from __future__ import annotations


class UnknownNameError(KeyError, AttributeError):
    """A family, element or setting name that does not exist; the message names the nearest
    ones. It is a KeyError for subscripts (record["RXFreq"]) and an AttributeError for
    attributes (record.rx_freq), so `hasattr` and `except KeyError` both work."""

    def __str__(self) -> str:
        return str(self.args[0]) if self.args else ""
