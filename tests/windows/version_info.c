/*
 * version_info: reads the version resource of a DLL through Windows' version API
 * (GetFileVersionInfo, VerQueryValue), as a host's installer or the Properties dialog does,
 * and checks each value against the project's version and description.
 *
 *   version_info DLL VERSION DESCRIPTION     (VERSION as MAJOR.MINOR.PATCH)
 *
 * Prints one line per value read; exit status 0 only when every value is as expected.
 */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failures;

static void check(int condition, const char *what, const char *got, const char *want) {
  if (condition) {
    printf("ok   %s: %s\n", what, got);
  } else {
    printf("FAIL %s: \"%s\", expected \"%s\"\n", what, got, want);
    ++failures;
  }
}

/* A version number of the fixed part as its four 16-bit fields, "1.2.3.0". */
static void format_number(char *text, size_t size, DWORD high, DWORD low) {
  snprintf(text, size, "%u.%u.%u.%u", (unsigned)HIWORD(high), (unsigned)LOWORD(high), (unsigned)HIWORD(low),
           (unsigned)LOWORD(low));
}

int main(int argc, char **argv) {
  const char *dll, *version, *description;
  unsigned major = 0, minor = 0, patch = 0;
  char extra;
  DWORD handle = 0, size;
  char *data;
  VS_FIXEDFILEINFO *fixed = NULL;
  UINT length = 0;
  WORD *translation = NULL;
  char numbers[64], wanted[64];
  size_t i;
  /* The string values, each with what it must be; NULL stands for VERSION or DESCRIPTION. */
  struct {
    const char *name;
    const char *want;
  } strings[] = {
      {"FileDescription", NULL},
      {"FileVersion", NULL},
      {"ProductVersion", NULL},
      {"CompanyName", "The KavrelDLL developers"},
      {"ProductName", "KavrelDLL"},
      {"OriginalFilename", "KavrelDLL.dll"},
      {"LegalCopyright", "Copyright (c) The KavrelDLL developers; MIT licence"},
  };

  if (argc != 4 || sscanf(argv[2], "%u.%u.%u%c", &major, &minor, &patch, &extra) != 3) {
    fprintf(stderr, "usage: version_info DLL MAJOR.MINOR.PATCH DESCRIPTION\n");
    return 2;
  }
  dll = argv[1];
  version = argv[2];
  description = argv[3];

  size = GetFileVersionInfoSizeA(dll, &handle);
  if (size == 0) {
    printf("FAIL %s has no version resource (error %lu)\n", dll, (unsigned long)GetLastError());
    return 1;
  }
  data = malloc(size);
  if (data == NULL || !GetFileVersionInfoA(dll, 0, size, data)) {
    printf("FAIL cannot read the version resource of %s\n", dll);
    return 1;
  }

  /* The fixed part: the numbers that Windows compares, and the kind of file. */
  if (!VerQueryValueA(data, "\\", (void **)&fixed, &length) || length < sizeof *fixed ||
      fixed->dwSignature != 0xFEEF04BDu) {
    printf("FAIL %s has no fixed file information\n", dll);
    return 1;
  }
  snprintf(wanted, sizeof wanted, "%u.%u.%u.0", major, minor, patch);
  format_number(numbers, sizeof numbers, fixed->dwFileVersionMS, fixed->dwFileVersionLS);
  check(strcmp(numbers, wanted) == 0, "file version number", numbers, wanted);
  format_number(numbers, sizeof numbers, fixed->dwProductVersionMS, fixed->dwProductVersionLS);
  check(strcmp(numbers, wanted) == 0, "product version number", numbers, wanted);
  check(fixed->dwFileType == VFT_DLL, "file type", fixed->dwFileType == VFT_DLL ? "DLL" : "not a DLL", "DLL");

  /* The strings, found through the first language and code page the resource lists. */
  if (!VerQueryValueA(data, "\\VarFileInfo\\Translation", (void **)&translation, &length) ||
      length < 2 * sizeof(WORD)) {
    printf("FAIL %s lists no translation of its strings\n", dll);
    return 1;
  }
  for (i = 0; i < sizeof strings / sizeof strings[0]; ++i) {
    char path[128];
    char *value = NULL;
    UINT chars = 0;
    const char *want = strings[i].want;
    if (want == NULL) {
      want = strcmp(strings[i].name, "FileDescription") == 0 ? description : version;
    }
    snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1], strings[i].name);
    if (!VerQueryValueA(data, path, (void **)&value, &chars) || chars == 0) {
      value = "(missing)";
    }
    check(strcmp(value, want) == 0, strings[i].name, value, want);
  }
  free(data);
  return failures == 0 ? 0 : 1;
}
