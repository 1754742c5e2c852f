/*
 * Prints the documented layout's families as JSON, for the tests that are not in C or C++
 * (the Python package's): each family's areas (image offset and slots), its record size
 * and its elements (name, kind, byte, first bit, width, as documented_layout.h has them).
 * An element reached by number or as the whole record has no name (null).
 */
#include <stdio.h>

#include "documented_layout.h"

static const char *KindName(DocKind kind) {
  switch (kind) {
    case DOC_UNSIGNED: return "unsigned";
    case DOC_SIGNED: return "signed";
    case DOC_TEXT: return "text";
    case DOC_LOCK:
    default: return "byte";
  }
}

/* Names are identifiers with dots: nothing in them needs escaping. */
static void PrintName(const char *name) {
  if (name == NULL) {
    printf("null");
  } else {
    printf("\"%s\"", name);
  }
}

int main(void) {
  size_t f;
  printf("{\n");
  for (f = 0; f < kDocFamilyCount; ++f) {
    const DocFamily *family = &kDocFamilies[f];
    size_t e;
    printf("  \"%s\": {\"record_size\": %u, \"areas\": [", family->key, (unsigned)family->area->slotSize);
    if (family->secondArea != NULL) {
      printf("[%u, %u], [%u, %u]", (unsigned)family->area->offset, (unsigned)family->secondFrom,
             (unsigned)family->secondArea->offset, (unsigned)family->secondArea->slots);
    } else {
      printf("[%u, %u]", (unsigned)family->area->offset, (unsigned)family->area->slots);
    }
    printf("],\n    \"elements\": [\n");
    for (e = 0; e < family->elementCount; ++e) {
      const DocElement *element = &family->elements[e];
      printf("      {\"name\": ");
      PrintName(element->name);
      printf(", \"kind\": \"%s\", \"byte\": %u, \"bit\": %u, \"width\": %u}%s\n", KindName(element->kind),
             (unsigned)element->offset, (unsigned)element->firstBit, (unsigned)element->width,
             e + 1 < family->elementCount ? "," : "");
    }
    printf("    ]}%s\n", f + 1 < kDocFamilyCount ? "," : "");
  }
  printf("}\n");
  return ferror(stdout) || fflush(stdout) != 0 ? 1 : 0;
}
