"""The element catalog the installed package reads (_catalog.json, from `kavrel elements
--json`), checked against its contract, docs/element-catalog.schema.json, which kavrel's and
the browser editor's tests check their catalog against too."""

import copy
import json
from pathlib import Path

import jsonschema
import pytest

import kavrel
from conftest import REPOSITORY

SCHEMA = json.loads((REPOSITORY / "docs" / "element-catalog.schema.json").read_text(encoding="utf-8"))
VALIDATOR = jsonschema.Draft7Validator(SCHEMA)


def package_catalog() -> dict:
    return json.loads((Path(kavrel.__file__).parent / "_catalog.json").read_text(encoding="utf-8"))


def complaints(catalog: dict) -> list:
    return [f"{'/'.join(map(str, error.absolute_path))}: {error.message}" for error in VALIDATOR.iter_errors(catalog)]


def test_the_contract_is_a_schema():
    jsonschema.Draft7Validator.check_schema(SCHEMA)


def test_the_packages_catalog_holds_to_the_contract():
    assert complaints(package_catalog()) == []


# A field the package reads by name, at every level where the catalog has one.
HOLDERS = [(), ("families", 4), ("families", 4, "elements", 1), ("ale",), ("ale", "items", 4),
           ("ale", "settings_groups", 0), ("ale", "settings_groups", 0, "settings", 1)]


@pytest.mark.parametrize("holder", HOLDERS, ids=lambda holder: "/".join(map(str, holder)) or "top")
def test_a_catalog_that_lost_a_field_is_refused(holder):
    catalog = package_catalog()
    fields = catalog
    for step in holder:
        fields = fields[step]
    for field in list(fields):
        changed = copy.deepcopy(catalog)
        target = changed
        for step in holder:
            target = target[step]
        del target[field]
        assert complaints(changed), f"{holder} without {field}"
