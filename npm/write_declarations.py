#!/usr/bin/python3
"""Writes the npm package's TypeScript declarations from the library's public header.

usage: write_declarations.py HEADER OUTPUT

Every export of the header becomes a method of the module's interface, under the name that
the WebAssembly glue gives it (the C name with one more leading underscore) and with the
parameter names of the header. The types are those the header's table of signatures gives
(python/build_support/header_signatures.py, which the Python package reads too): every C
integer and every pointer passes as a JavaScript number, a pointer being an address in the
module's memory (HEAPU8).
"""

from __future__ import annotations

import os
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "python" / "build_support"))
from header_signatures import read_signatures  # noqa: E402

RESULTS = {"void": "void", "int32_t": "number", "uint32_t": "number"}

PREAMBLE = """\
// The KavrelDLL WebAssembly module, generated from KavrelDLL.h; do not edit.
//
// Every function of the C interface is a method named with one more leading underscore
// (_ReadChannel in C is module.__ReadChannel, ConstCHANNEL_NUMBER is module._ConstCHANNEL_NUMBER).
// A pointer argument is an address in the module's memory: allocate a buffer with _malloc,
// fill or read it through HEAPU8, and free it with _free. An element name passes as the
// address of a zero-terminated copy in that memory. The module holds one E2 image and one
// ALE map, as the C library does for a process.

export interface KavrelDLLModule {
  /** The module's whole memory, byte by byte. */
  readonly HEAPU8: Uint8Array;
  /** Allocates size bytes of the module's memory and returns their address (0 if none). */
  _malloc(size: number): number;
  /** Frees memory that _malloc returned. */
  _free(pointer: number): void;
"""

EPILOGUE = """\
}

export interface KavrelDLLOptions {
  /** The module's .wasm bytes, when the caller has them already. */
  wasmBinary?: ArrayBuffer | Uint8Array;
  /** Where the .wasm file is, for a page that serves it from elsewhere. */
  locateFile?: (path: string, prefix: string) => string;
}

/** Instantiates the module: each call makes a new instance with its own image and ALE map. */
export default function loadKavrelDLL(options?: KavrelDLLOptions): Promise<KavrelDLLModule>;
"""


def parameter_names(header_text: str, name: str, count: int) -> list[str]:
    match = re.search(rf"\bKAVREL_CALL\s+{re.escape(name)}\s*\(([^()]*)\)\s*;", header_text)
    listed = match.group(1).strip() if match else ""
    parts = [] if listed in ("", "void") else listed.split(",")
    names = [part.replace("*", " ").split()[-1] for part in parts]
    if not match or len(names) != count or any(n in ("void", "char", "int32_t", "uint32_t") for n in names):
        raise SystemExit(f"write_declarations: cannot read the parameter names of {name}")
    return names


def declarations(header: Path) -> str:
    text = header.read_text(encoding="utf-8")
    lines = [PREAMBLE]
    for name, (result, parameters) in read_signatures(header).items():
        names = parameter_names(text, name, len(parameters))
        listed = ", ".join(f"{parameter}: number" for parameter in names)
        lines.append(f"  _{name}({listed}): {RESULTS[result]};\n")
    lines.append(EPILOGUE)
    return "".join(lines)


def main() -> None:
    if len(sys.argv) != 3:
        raise SystemExit("usage: write_declarations.py HEADER OUTPUT")
    output = Path(sys.argv[2])
    temporary = output.with_name(output.name + ".part")
    temporary.write_text(declarations(Path(sys.argv[1])), encoding="utf-8")
    os.replace(temporary, output)


if __name__ == "__main__":
    main()
