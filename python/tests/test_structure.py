"""The package's modules depend on each other one way: no import circle, and no module
writes the private fields of another's objects."""

import ast
from pathlib import Path

import kavrel

PACKAGE = Path(kavrel.__file__).resolve().parent


def modules():
    return {path.stem: ast.parse(path.read_text(encoding="utf-8"), str(path)) for path in PACKAGE.glob("*.py")}


def imported(tree):
    """The package's modules that a module imports, at any place (TYPE_CHECKING blocks too)."""
    found = set()
    for node in ast.walk(tree):
        if isinstance(node, ast.ImportFrom) and node.level == 1:
            found |= {node.module} if node.module else {alias.name for alias in node.names}
    return found


def test_no_module_imports_another_that_imports_it_back():
    graph = {name: imported(tree) for name, tree in modules().items()}
    assert set().union(*graph.values()) <= set(graph)
    state = {}

    def visit(name, path):
        if state.get(name) == "done":
            return
        assert state.get(name) != "open", "import circle: " + " -> ".join(path + [name])
        state[name] = "open"
        for other in sorted(graph[name]):
            visit(other, path + [name])
        state[name] = "done"

    for name in sorted(graph):
        visit(name, [])


def test_no_module_writes_a_private_field_of_another_object():
    writes = []
    for name, tree in modules().items():
        for node in ast.walk(tree):
            targets = []
            if isinstance(node, (ast.Assign, ast.AugAssign, ast.AnnAssign)):
                targets = node.targets if isinstance(node, ast.Assign) else [node.target]
            for target in targets:
                for part in ast.walk(target):
                    if (isinstance(part, ast.Attribute) and part.attr.startswith("_") and not part.attr.endswith("__")
                            and not (isinstance(part.value, ast.Name) and part.value.id in ("self", "cls"))):
                        writes.append(f"{name}.py:{part.lineno}: {ast.unparse(part)}")
            if (isinstance(node, ast.Call) and ast.unparse(node.func) in ("object.__setattr__", "setattr")
                    and not (isinstance(node.args[0], ast.Name) and node.args[0].id == "self")):
                writes.append(f"{name}.py:{node.lineno}: {ast.unparse(node)}")
    assert writes == []
