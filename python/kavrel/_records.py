"""The slots of an image's families as Python objects: a record of named elements (a
mutable mapping of its exact element names, each element also a typed attribute), the
numbered entries of a scan table or exclusion zone, and the slots of a family as a
sequence. The typed record class of each family is generated from the catalog
(_families.py) and is made of the element descriptors here.
"""

from __future__ import annotations

import operator
from collections.abc import Iterable as IterableType, MutableMapping
from typing import (TYPE_CHECKING, Any, Callable, Dict, Generic, Iterable, Iterator, List, Mapping, Optional,
                    Sequence, TypeVar, Union, overload)

from . import _documents, _session
from ._catalog import CATALOG, Element, Family
from ._session import ImageBytes, SlotView
from ._values import Value, describe


def slot_index(family: Family, index: object) -> int:
    try:
        slot = operator.index(index)  # type: ignore[arg-type]
    except TypeError:
        raise TypeError(f"{family.key} indexes are integers, not {type(index).__name__}") from None
    if slot < 0:
        slot += family.slots
    if not 0 <= slot < family.slots:
        raise IndexError(f"{family.key} index {index} is out of range: {family.key} has "
                         f"{family.slots} slots, 0 to {family.slots - 1}")
    return slot


class Record(SlotView, MutableMapping[str, Any]):
    """One slot of a family of named elements (a channel, the settings record, ...).

    A mutable mapping of the exact element names (`record["RXFrequency"]`, `keys()`,
    `items()`, `get()`, `update()`), each element also an attribute in snake_case
    (`record.rx_frequency`, typed int or str); both read and set through the library at
    once. Elements cannot be deleted. Two records are equal when their elements' bytes are."""

    __slots__ = ()
    _setters: Dict[str, Callable[[Any, Any], None]] = {}  # the element attributes' setters, by name

    def __init_subclass__(cls, **options: Any) -> None:
        super().__init_subclass__(**options)
        cls._setters = {name: found.fset for name in dir(cls)
                        if isinstance(found := getattr(cls, name, None), ElementAttribute)
                        and found.fset is not None}

    @property
    def place(self) -> str:
        """kavrel's path of this slot: "channels[7]", "settings"."""
        return self._family.place(self._slot)

    def _element(self, name: object) -> Element:
        if not isinstance(name, str):
            raise TypeError(f"{self.place}: elements are named by str, not {type(name).__name__}")
        found = self._family.by_name.get(name)
        return found if found is not None else self._family.element(name, self.place)

    def __getitem__(self, name: str) -> Value:
        element = self._element(name)
        return _session.access(self._family).getters[element.position](self)  # type: ignore[no-any-return]

    def __setitem__(self, name: str, value: Value) -> None:
        element = self._element(name)
        _session.access(self._family).setters[element.position](self, value)

    def __delitem__(self, name: str) -> None:
        raise TypeError(f"{self.place}: an element cannot be deleted, only set")

    if not TYPE_CHECKING:  # a type checker sees the typed element attributes alone
        def __getattr__(self, name: str) -> Any:
            if name.startswith("__"):
                raise AttributeError(name)
            return self[name]

        def __setattr__(self, name: str, value: Any) -> None:
            setter = self._setters.get(name)
            if setter is not None:
                setter(self, value)
                return
            element = getattr(type(self), name, None)
            if isinstance(element, property):
                if element.fset is None:
                    raise AttributeError(f"{self.place}: {name} cannot be set")
                element.fset(self, value)
            else:  # an exact element name, or one that does not exist (the error names the nearest)
                self[name] = value

    def keys(self) -> List[str]:  # type: ignore[override]
        """The exact element names, in the layout's order."""
        return [e.name for e in self._family.elements]

    def __iter__(self) -> Iterator[str]:
        return iter(self.keys())

    def __len__(self) -> int:
        return len(self._family.elements)

    def __contains__(self, name: object) -> bool:
        return isinstance(name, str) and name in self._family.by_name

    def __eq__(self, other: object) -> bool:
        if isinstance(other, Record):
            if other._family.key != self._family.key:
                return False
            access = _session.access(self._family)
            return access.get_all(self._image, self._slot) == access.get_all(other._image, other._slot)
        if isinstance(other, Mapping):
            return dict(self.items()) == dict(other.items())
        return NotImplemented

    __hash__ = None  # type: ignore[assignment]

    def __dir__(self) -> List[str]:
        return sorted(set(object.__dir__(self)) | {e.attribute for e in self._family.elements})

    def to_dict(self, show_secrets: bool = False) -> Dict[str, Any]:
        """{element name: value} as kavrel's dump shows the slot; secrets None unless asked."""
        values: Dict[str, Any] = _documents.dump_slot(self._image, self._family, self._slot, show_secrets)
        return values

    def update(self, values: Any = (), /, truncate: bool = False, **named: Any) -> None:
        """Sets several elements in one read and write; nothing is set if any value is bad."""
        given = dict(values.items() if isinstance(values, Mapping) else values, **named)
        named_document = {self._element(k).name: v for k, v in given.items()}
        document = {str(self._slot): named_document} if self._family.slotted else named_document
        _documents.apply_document(self._image, {self._family.key: document}, truncate)

    def __repr__(self) -> str:
        secret = {e.name for e in self._family.elements if e.secret}
        values = ", ".join(f"{k}=<secret>" if k in secret else f"{k}={v!r}" for k, v in self.to_dict().items())
        return f"<{self.place}: {values}>"


class ElementAttribute(property):
    """An element of a record as an attribute: the getter and the setter of the library's
    exports, with the element's name, width and range as its doc."""

    def __init__(self, family: str, name: str, note: str = "") -> None:
        found = CATALOG.family(family)
        element = found.by_name[name]
        access = _session.access(found)
        doc = f"{name}: {describe(element)}" + (f"; {note}" if note else "")
        super().__init__(access.getters[element.position], access.setters[element.position], None, doc)
        self.__doc__ = doc  # a subclass of property keeps its own class's doc otherwise


class NumberElement(ElementAttribute):
    """A numeric element of a record as a typed attribute (int)."""

    if TYPE_CHECKING:  # at run time, property's own __get__ and __set__
        @overload
        def __get__(self, record: None, owner: Any = None) -> "NumberElement": ...
        @overload
        def __get__(self, record: Record, owner: Any = None) -> int: ...
        def __get__(self, record: Optional[Record], owner: Any = None) -> Any: ...
        def __set__(self, record: Record, value: int) -> None: ...


class TextElement(ElementAttribute):
    """A text element of a record as a typed attribute (str; bytes are taken as well)."""

    if TYPE_CHECKING:
        @overload
        def __get__(self, record: None, owner: Any = None) -> "TextElement": ...
        @overload
        def __get__(self, record: Record, owner: Any = None) -> str: ...
        def __get__(self, record: Optional[Record], owner: Any = None) -> Any: ...
        def __set__(self, record: Record, value: Union[str, bytes]) -> None: ...


class LabelledChannel(Record):
    """A channel, whose ChannelLabel is an index into the image's 128 labels (image.labels),
    not a text: `label_text` is the text of the label it points at."""

    __slots__ = ()

    @property
    def label_text(self) -> str:
        """The text of the label that ChannelLabel points at (image.labels[channel_label])."""
        labels = CATALOG.family("labels")
        index = self["ChannelLabel"]
        if not isinstance(index, int) or not 0 <= index < labels.slots:
            raise IndexError(f"{self.place}.ChannelLabel is {index}, which points at no label "
                             f"(the image has {labels.slots}, 0 to {labels.slots - 1})")
        return str(_session.access(labels).getters[0](SlotView(self._image, labels, index)))


class Entries(SlotView, Sequence[int]):
    """The numbered 32-bit entries of one scan table or one exclusion zone."""

    __slots__ = ()

    @property
    def place(self) -> str:
        return self._family.place(self._slot)

    def __len__(self) -> int:
        return len(self._family.elements)

    def _position(self, index: object) -> int:
        try:
            position = operator.index(index)  # type: ignore[arg-type]
        except TypeError:
            raise TypeError(f"{self.place}: positions are integers, not {type(index).__name__}") from None
        count = len(self._family.elements)
        if position < 0:
            position += count
        if not 0 <= position < count:
            raise IndexError(f"{self.place}: position {index} is out of range: an entry of "
                             f"{self._family.key} has {count} values, 0 to {count - 1}")
        return position

    @overload
    def __getitem__(self, index: int) -> int: ...
    @overload
    def __getitem__(self, index: slice) -> List[int]: ...

    def __getitem__(self, index: Union[int, slice]) -> Union[int, List[int]]:
        if isinstance(index, slice):
            return self._values()[index]
        return int(_session.access(self._family).getters[self._position(index)](self))

    def __iter__(self) -> Iterator[int]:
        return iter(self._values())  # one slot read for all entries

    def _values(self) -> List[int]:
        return [int(v) for v in _session.access(self._family).values(self._image, self._slot)]

    @overload
    def __setitem__(self, index: int, value: int) -> None: ...
    @overload
    def __setitem__(self, index: slice, value: Iterable[int]) -> None: ...

    def __setitem__(self, index: Union[int, slice], value: Any) -> None:
        if isinstance(index, slice):
            positions = range(len(self))[index]
            values = _as_many(value, len(positions), _sliced(self.place, index),
                              "positions; the number of entries is fixed")
        else:
            positions, values = range(self._position(index), self._position(index) + 1), [value]
        document = {str(position): item for position, item in zip(positions, values)}
        _documents.apply_document(self._image, {self._family.key: {str(self._slot): document}}, False)

    def __eq__(self, other: object) -> bool:
        if isinstance(other, (Entries, list, tuple)):
            return list(self) == list(other)
        return NotImplemented

    __hash__ = None  # type: ignore[assignment]

    def __repr__(self) -> str:
        return f"<{self.place}: {self._values()}>"


def _sliced(place: str, index: slice) -> str:
    """"channels[2:5]", "scantables[0][::2]": the place of a slice, as it was written."""
    parts = [index.start, index.stop] + ([index.step] if index.step is not None else [])
    return f"{place}[{':'.join('' if part is None else str(part) for part in parts)}]"


def _as_many(values: Any, count: int, place: str, what: str) -> List[Any]:
    """The values of a slice assignment, as many as the slice has places: a slot or an
    entry cannot be added or removed."""
    if isinstance(values, (str, bytes, Mapping)) or not isinstance(values, IterableType):
        raise TypeError(f"{place}: a slice takes a sequence of values, not {type(values).__name__}")
    listed = list(values)
    if len(listed) != count:
        raise ValueError(f"{place}: {len(listed)} values for {count} {what}")
    return listed


Item = TypeVar("Item")
Given = TypeVar("Given")  # what an assignment to one slot takes

# What an assignment to a slot of each shape takes, as the generated family attributes
# declare it: a record a mapping of the elements to set, an entry list all its numbers, a
# text slot a text.
RecordValues = Mapping[str, Union[int, str, bytes]]
EntryValues = Sequence[int]
TextValue = Union[str, bytes]


class Slots(Generic[Item, Given], Sequence[Item]):
    """The slots of one family: indexes, negative ones and slices as for a list, iteration.
    A slice assignment takes as many values as the slice has slots, and sets all of them
    or, when one is bad, none."""

    __slots__ = ("_image", "_family", "_make")

    def __init__(self, image: ImageBytes, family: Family, make: Callable[[ImageBytes, Family, int], Item]) -> None:
        self._image = image
        self._family = family
        self._make = make

    def __len__(self) -> int:
        return self._family.slots

    @overload
    def __getitem__(self, index: int) -> Item: ...
    @overload
    def __getitem__(self, index: slice) -> List[Item]: ...

    def __getitem__(self, index: Union[int, slice]) -> Union[Item, List[Item]]:
        if isinstance(index, slice):
            return [self._make(self._image, self._family, slot) for slot in range(self._family.slots)[index]]
        return self._make(self._image, self._family, slot_index(self._family, index))

    @overload
    def __setitem__(self, index: int, value: Given) -> None: ...
    @overload
    def __setitem__(self, index: slice, value: Iterable[Given]) -> None: ...

    def __setitem__(self, index: Union[int, slice], value: Any) -> None:
        """A text slot takes a text, an entry list a sequence of all its numbers, a record a
        mapping of the elements to set."""
        if isinstance(index, slice):
            slots = range(self._family.slots)[index]
            values = _as_many(value, len(slots), _sliced(self._family.key, index), "slots; the number of slots is fixed")
        else:
            slots, values = range(slot_index(self._family, index), slot_index(self._family, index) + 1), [value]
        document = {str(slot): self._slot_document(slot, given) for slot, given in zip(slots, values)}
        _documents.apply_document(self._image, {self._family.key: document}, False)

    def _slot_document(self, slot: int, value: Any) -> Any:
        """The document member that sets one slot to value, checked for its shape."""
        place = self._family.place(slot)
        if self._family.shape == "text":
            return value
        if self._family.shape == "list":
            if isinstance(value, (str, bytes, Mapping)) or not isinstance(value, (Sequence, Entries)):
                raise TypeError(f"{place}: expected a sequence of {len(self._family.elements)} integers")
            document = list(value)
            if len(document) != len(self._family.elements):
                raise ValueError(f"{place}: {len(document)} values, an entry of "
                                 f"{self._family.key} has {len(self._family.elements)}")
            return document
        if not isinstance(value, Mapping):
            raise TypeError(f"{place}: expected a mapping of element names to values")
        return {self._family.element(k, place).name: v for k, v in value.items()}

    def __repr__(self) -> str:
        return f"<{self._family.key}: {self._family.slots} slots>"


def text_slot(image: ImageBytes, family: Family, slot: int) -> str:
    """The text of one slot of a text family (a label)."""
    return str(_session.access(family).getters[0](SlotView(image, family, slot)))


def family_help(family: Family) -> str:
    """The docstring of an image's family: what it is, its slots and every element with
    what it holds."""
    kind = {"record": "records", "list": "entry lists", "text": "texts"}[family.shape]
    slots = f"{family.slots} slots, {kind}" if family.slotted else "one record"
    lines = [f"{family.description}: {slots} (kavrel's key {family.key!r})."]
    if family.shape == "record":
        lines += [f"    {e.attribute} [{e.name!r}]: {describe(e)}" for e in family.elements]
    elif family.shape == "list":
        lines.append(f"    {len(family.elements)} entries, each {describe(family.elements[0])}")
    else:
        lines.append(f"    each {describe(family.elements[0])}")
    return "\n".join(lines)
