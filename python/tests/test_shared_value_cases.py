"""The value cases shared with kavrel's and the browser editor's tests
(tests/shared_cases/element_values.json): the package gives the bytes or the refusal each
case states."""

import json

import pytest

from conftest import REPOSITORY
from kavrel._catalog import Element
from kavrel._values import encode

CASES = json.loads((REPOSITORY / "tests" / "shared_cases" / "element_values.json").read_text(encoding="utf-8"))


def element_of_shape(shape: dict) -> Element:
    kind = shape["kind"]
    if kind == "text":
        bits, width = 8 * shape["width"], shape["width"]
    elif kind == "byte":
        bits, width = 8, 1
    else:
        bits, width = shape["bits"], 4
    return Element("value", kind, bits, width, False, 0, "value")


@pytest.mark.parametrize("case", CASES["cases"], ids=lambda case: f"{case['element']}={case['value']!r}")
def test_each_case_gives_its_bytes_or_its_refusal(case):
    element = element_of_shape(case["element"])
    if "bytes" in case:
        assert encode(element, case["value"], "value").hex() == case["bytes"]
    else:
        with pytest.raises(ValueError) as refused:
            encode(element, case["value"], "value")
        assert case["refused"] in str(refused.value)
