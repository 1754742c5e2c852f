"""Property: any sequence of element sets leaves every byte outside the touched elements
unchanged, and the touched ones as the documented layout places the values."""

from hypothesis import given, settings, strategies as st

import kavrel
from conftest import patterned_bytes
from layouts import LAYOUTS, field_value, store_field
from test_families import put

PATTERN = patterned_bytes(11)
KEYS = sorted(LAYOUTS)


def value_for(field):
    if field.kind == "text":
        return st.text(alphabet=st.characters(min_codepoint=1, max_codepoint=255), max_size=field.width)
    if field.kind == "byte":
        return st.integers(0, 255)
    if field.kind == "signed":
        return st.integers(-(1 << (field.bits - 1)), (1 << (field.bits - 1)) - 1)
    return st.integers(0, (1 << field.bits) - 1)


@st.composite
def element_sets(draw):
    key = draw(st.sampled_from(KEYS))
    layout = LAYOUTS[key]
    slot = draw(st.integers(0, layout.slots - 1))
    field = draw(st.sampled_from(layout.fields))
    return key, slot, field, draw(value_for(field))


@settings(max_examples=150, deadline=None, database=None)
@given(st.lists(element_sets(), min_size=1, max_size=12))
def test_element_sets_touch_only_their_own_bits(edits):
    image = kavrel.Image.from_bytes(PATTERN)
    model = bytearray(PATTERN)
    for key, slot, field, value in edits:
        put(image, key, slot, field.name, value)
        layout = LAYOUTS[key]
        # An unchanged text is not set again, so the bytes after its first zero stay.
        if field_value(model, layout, slot, field) != value:
            store_field(model, layout, slot, field, value)
    assert image.to_bytes() == bytes(model)
