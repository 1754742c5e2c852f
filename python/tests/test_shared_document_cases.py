"""The document cases shared with kavrel's and the browser editor's tests
(tests/shared_cases/document_cases.json): the package writes each place, applies each image
document, writes the differences of each pair of images, and builds and dumps each ALE value
as the cases state."""

import json

import pytest

from conftest import REPOSITORY
from kavrel import AleMap, Image
from kavrel._catalog import CATALOG

CASES = json.loads((REPOSITORY / "tests" / "shared_cases" / "document_cases.json").read_text(encoding="utf-8"))
REFUSALS = (ValueError, TypeError, LookupError)


def section(name: str) -> list:
    return CASES[name]["cases"]


def case_id(case: dict) -> str:
    return json.dumps(case)[:80]


def expect_refused(case: dict, run) -> None:
    with pytest.raises(REFUSALS) as refused:
        run()
    assert case["refused"] in str(refused.value)


@pytest.mark.parametrize("case", section("places"), ids=case_id)
def test_each_place_is_written_as_kavrel_writes_it(case):
    family = CATALOG.family(case["family"])
    element = next(e for e in family.elements if e.name == case["element"])
    assert family.element_place(case.get("slot", 0), element) == case["place"]


def read_back(document: dict, family_key: str, slot, element_name: str):
    family = CATALOG.family(family_key)
    value = document[family_key] if slot is None else document[family_key][slot]
    if family.shape == "record":
        return value[element_name]
    if family.shape == "list":
        return value[int(element_name)]
    return value


@pytest.mark.parametrize("case", section("image_documents"), ids=case_id)
def test_each_image_document_gives_its_values_or_its_refusal(case):
    image = Image.blank()
    if "refused" in case:
        expect_refused(case, lambda: image.apply(case["document"]))
        return
    image.apply(case["document"])
    dumped = image.to_dict(show_secrets=True)
    for family, slot, element, value in case["reads"]:
        assert read_back(dumped, family, slot, element) == value, (family, slot, element)


def image_of(document: dict) -> Image:
    image = Image.blank()
    image.apply(document)
    return image


@pytest.mark.parametrize("case", section("differences"), ids=case_id)
def test_each_pair_of_images_differs_by_its_lines(case):
    lines = [str(difference) for difference in image_of(case["a"]).diff(image_of(case["b"]))]
    assert lines == [difference["line"] for difference in case["differences"]]


def member_document(case: dict) -> dict:
    """The one value as a document: a table element or message alone, a setting within its
    group with every other setting zero (a group is appended whole)."""
    values = {}
    for group in CATALOG.settings_groups:
        if group.name == case["member"]:
            values = {row.name: 0 if row.length == 1 else "00" * row.length for row in group.rows}
    values[case["key"]] = case["value"]
    return {case["member"]: values}


@pytest.mark.parametrize("case", section("ale_values"), ids=case_id)
def test_each_ale_value_is_held_as_its_dump_shows_it_or_refused(case):
    if "refused" in case:
        expect_refused(case, lambda: AleMap.build(member_document(case)))
        return
    records = AleMap.build(member_document(case)).to_dict()["Records"]
    assert len(records) == 1, records
    assert records[0][case["member"]][case["key"]] == case["holds"]


@pytest.mark.parametrize("case", section("ale_keys"), ids=case_id)
def test_each_ale_key_is_taken_or_refused(case):
    if "refused" in case:
        expect_refused(case, lambda: AleMap.build(member_document(case)))
    else:
        AleMap.build(member_document(case))
