"""Reads the exported functions and their C types out of the library's public header.

The header is the contract a host compiles against, so the package's table of signatures
is taken from it at build time rather than typed again. Declarations carry macros of our
own (KAVREL_API, a calling-convention macro); any identifier that starts with KAVREL_ is
dropped, as are comments and preprocessor lines, before the declarations are read.
"""

from __future__ import annotations

import re
from pathlib import Path
from typing import Dict, List, Tuple

# The C types the interface uses, as the package's ctypes binding names them.
KNOWN_TYPES = ("void", "int32_t", "uint32_t", "const char *", "void *", "const void *")

Signature = Tuple[str, Tuple[str, ...]]

_COMMENTS = re.compile(r"/\*.*?\*/|//[^\n]*", re.S)
_PREPROCESSOR = re.compile(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", re.M)
_OUR_MACROS = re.compile(r"\bKAVREL_\w+\b")
_DECLARATION = re.compile(r"([A-Za-z_][\w\s\*]*?)\b([A-Za-z_]\w*)\s*\(([^()]*)\)\s*;")


def _normal_type(text: str) -> str:
    return " ".join(text.replace("*", " * ").split())


def _parameter_type(parameter: str, where: str) -> str:
    tokens = parameter.replace("*", " * ").split()
    # A trailing identifier after a type is the parameter's name.
    if len(tokens) > 1 and re.fullmatch(r"[A-Za-z_]\w*", tokens[-1]) and tokens[-1] not in ("char", "void"):
        tokens = tokens[:-1]
    kind = _normal_type(" ".join(tokens))
    if kind not in KNOWN_TYPES or kind == "void":
        raise ValueError(f"{where}: parameter type {kind!r} is not one the package can pass")
    return kind


def read_signatures(header: Path) -> Dict[str, Signature]:
    """Every function the header declares: name -> (result type, parameter types)."""
    text = _COMMENTS.sub(" ", header.read_text(encoding="utf-8"))
    text = _PREPROCESSOR.sub(" ", text)
    text = _OUR_MACROS.sub(" ", text)
    text = text.replace('extern "C"', " ").replace("{", " ").replace("}", " ")
    signatures: Dict[str, Signature] = {}
    for match in _DECLARATION.finditer(text):
        result = _normal_type(match.group(1))
        name = match.group(2)
        where = f"{header.name}: {name}"
        if result not in ("void", "int32_t", "uint32_t"):
            raise ValueError(f"{where}: result type {result!r} is not one the package can take")
        parameters: List[str] = []
        listed = match.group(3).strip()
        if listed not in ("", "void"):
            parameters = [_parameter_type(p.strip(), where) for p in listed.split(",")]
        if name in signatures:
            raise ValueError(f"{where}: declared twice")
        signatures[name] = (result, tuple(parameters))
    if not signatures:
        raise ValueError(f"{header}: no function declarations found")
    return signatures


def signatures_module(signatures: Dict[str, Signature], source: str) -> str:
    """The Python module that holds the table."""
    lines = [
        f'"""The exported functions and their C types, generated from {source}; do not edit."""',
        "",
        "from typing import Dict, Tuple",
        "",
        "SIGNATURES: Dict[str, Tuple[str, Tuple[str, ...]]] = {",
    ]
    for name, (result, parameters) in signatures.items():
        listed = "".join(f"{p!r}, " for p in parameters)
        lines.append(f"    {name!r}: ({result!r}, ({listed})),")
    lines.append("}")
    return "\n".join(lines) + "\n"
