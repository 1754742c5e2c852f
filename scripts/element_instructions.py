"""Instructions per call of every named element route, read from a raw callgrind profile of
the element benchmark (bench/element_bench.cpp) run under callgrind with LD_BIND_NOW=1, so
that no call pays for binding a symbol. scripts/bench_instructions.py uses it.

The benchmark that made a call is known from its caller: the registration of one family's
element (RegisterElement<Family, index>: index 0 is the first name, any other the last) or
of the family's every-name pass (RegisterEveryName<Family>). The route is known from the
callee: the family's get or set export (the library; a call through the benchmark's PLT
entry counts without that entry's own jump), LinearLookup<Family>::Get or ::Set, or
FloorLookup<Family, index>::Get or ::Set. Every call of a route from one benchmark names the
same element (or, over the every-name pass, each name equally often), so the count per call
is the cost of all those calls over their number.
"""
import re
from collections import defaultdict

FAMILY = re.compile(
    r'struct (\w+) : NamedTable<[^>]*> \{\s*static constexpr std::string_view kName = "(\w+)";\s*'
    r'static constexpr GetNamedExport kGet = KAVREL_EXPORT\((\w+)\);\s*'
    r'static constexpr SetNamedExport kSet = KAVREL_EXPORT\((\w+)\);')
ELEMENT_CALLER = re.compile(r'RegisterElement<kavrel::catalog::named::(\w+), (\d+)ul>')
EVERY_NAME_CALLER = re.compile(r'RegisterEveryName<kavrel::catalog::named::(\w+)>')
LINEAR = re.compile(r'LinearLookup<kavrel::catalog::named::(\w+)>::(Get|Set)\(')
FLOOR = re.compile(r'FloorLookup<kavrel::catalog::named::(\w+), \d+ul>::(Get|Set)\(')
STUB = re.compile(r'^0x[0-9a-f]+$')


def families(named_tables_source):
    """Type name -> (family name, {export name: op})."""
    found = {}
    for type_name, name, get, set_ in FAMILY.findall(named_tables_source):
        found[type_name] = (name, {get: "get", set_: "set"})
    return found


def call_edges(profile):
    """(caller, callee) -> [calls, inclusive instructions], from a raw callgrind profile."""
    names = {}

    def named(reference):
        m = re.match(r'\((\d+)\)(?: (.*))?', reference)
        if m.group(2) is not None:
            names[m.group(1)] = m.group(2)
        return names[m.group(1)]

    edges = defaultdict(lambda: [0, 0])
    function, callee, calls = None, None, 0
    for line in profile.splitlines():
        if line.startswith("fn="):
            function = named(line[3:])
        elif line.startswith("cfn="):
            callee = named(line[4:])
        elif line.startswith("calls="):
            calls = int(line[6:].split()[0])
        elif callee is not None and line[:1] and (line[0].isdigit() or line[0] in "+-*"):
            edge = edges[(function, callee)]
            edge[0] += calls
            edge[1] += int(line.split()[1])
            callee = None
    return edges


def per_call(named_tables_source, profile):
    """{"family/first|last|every_name/get|set": {"library"|"linear"|"floor": instructions}}."""
    table = families(named_tables_source)
    exports = {export: (name, op) for name, ops in table.values() for export, op in ops.items()}
    edges = call_edges(profile)

    # A PLT entry that leads to one export: the export, and the entry's own cost per call.
    into, out = defaultdict(lambda: [0, 0]), {}
    for (caller, callee), (calls, cost) in edges.items():
        if STUB.match(callee):
            into[callee][0] += calls
            into[callee][1] += cost
        if STUB.match(caller) and callee in exports:
            out[caller] = (callee, cost)
    stubs = {stub: (export, (into[stub][1] - cost) / into[stub][0])
             for stub, (export, cost) in out.items() if into[stub][0] > 0}

    totals = defaultdict(lambda: [0, 0.0])
    for (caller, callee), (calls, cost) in edges.items():
        m = ELEMENT_CALLER.search(caller)
        if m:
            type_name, position = m[1], "first" if m[2] == "0" else "last"
        else:
            m = EVERY_NAME_CALLER.search(caller)
            if not m:
                continue
            type_name, position = m[1], "every_name"
        if type_name not in table:
            continue
        family = table[type_name][0]
        if callee in stubs:
            callee, own = stubs[callee][0], stubs[callee][1]
            cost -= own * calls
        if callee in exports and exports[callee][0] == family:
            route, op = "library", exports[callee][1]
        elif (m := LINEAR.search(callee) or FLOOR.search(callee)) and table.get(m[1], ("",))[0] == family:
            route, op = ("linear" if "LinearLookup" in callee else "floor"), m[2].lower()
        else:
            continue
        total = totals[(family, position, op, route)]
        total[0] += calls
        total[1] += cost
    counts = defaultdict(dict)
    for (family, position, op, route), (calls, cost) in totals.items():
        counts[f"{family}/{position}/{op}"][route] = cost / calls
    return dict(counts)
