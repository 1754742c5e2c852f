#!/usr/bin/python3
# Makes the files of this folder as a technician's programs save them. The CSV files are
# awkward_labels.csv (as kavrel dump --csv labels writes those texts) opened and saved again
# by Gnumeric's ssconvert and by LibreOffice: as it opens a CSV by default, with "detect
# special numbers" (dates, times, percent, currency), and so in a German setting, saving
# with semicolons. The workbooks are written with openpyxl (python3-openpyxl) and, but for
# the one whose formula has no saved value, opened and saved again by LibreOffice
# (soffice --convert-to), so that each file holds what LibreOffice writes; the .xls is
# LibreOffice's legacy binary form of a sheet. Run it here when a case is added; the tests
# read the files as they are.
import os
import shutil
import subprocess
import sys
import tempfile

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
# Labels 0 to 11 of examples/sample_image.bin.
SAMPLE_LABELS = ["Distress 2182", "Coast 4A", "Coast 6A", "Coast 8A", "Coast 12A", "Coast 16A", "Coast 401",
                 "Coast 801", "Coast 1201", "Base net day", "Base net night", "Base net dawn"]


def labels_sheet(book, title, labels):
    sheet = book.create_sheet(title)
    sheet.append(["labels", "label"])
    for slot, label in enumerate(labels):
        sheet.append([slot, label])
        sheet.cell(row=slot + 2, column=2).number_format = "@"
    return sheet


def edited(labels):
    return ["Edited " + label if slot < 3 else label for slot, label in enumerate(labels)]


def save(book, name, through_libreoffice=True):
    if not through_libreoffice:
        book.save(os.path.join(HERE, name))
        return
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "in", name)
        os.makedirs(os.path.dirname(source))
        book.save(source)
        convert(source, os.path.splitext(name)[1][1:], folder)
        shutil.copy(os.path.join(folder, name), os.path.join(HERE, name))


def convert(source, form, folder, options=(), locale="en_US"):
    # A profile per setting: LibreOffice takes its locale from LANG when it makes the profile.
    environment = dict(os.environ, LANG=locale + ".UTF-8", HOME=folder)
    subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + folder + "/profile-" + locale,
                    *options, "--convert-to", form, "--outdir", folder, source],
                   check=True, capture_output=True, env=environment)


def saved_csv_files():
    source = os.path.join(HERE, "awkward_labels.csv")
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["ssconvert", source, os.path.join(HERE, "gnumeric.csv")], check=True, capture_output=True)
        for name, options, form, locale in (
                ("libreoffice_english.csv", (), "csv", "en_US"),
                ("libreoffice_english_detected_numbers.csv", ("--infilter=CSV:44,34,76,1,,1033,false,true",), "csv",
                 "en_US"),
                ("libreoffice_german_detected_numbers.csv", ("--infilter=CSV:44,34,76,1,,1031,false,true",),
                 "csv:Text - txt - csv (StarCalc):59,34,76,1", "de_DE")):
            convert(source, form, folder, options, locale)
            shutil.copy(os.path.join(folder, "awkward_labels.csv"), os.path.join(HERE, name))


def main():
    saved_csv_files()
    # A copy of the labels sheet kept as a backup after the original, shown or hidden.
    for name, hidden in (("copied_sheet.xlsx", False), ("hidden_copy.xlsx", True)):
        book = openpyxl.Workbook()
        book.remove(book.active)
        labels_sheet(book, "labels", edited(SAMPLE_LABELS))
        copy = labels_sheet(book, "labels (2)", SAMPLE_LABELS)
        copy.sheet_state = "hidden" if hidden else "visible"
        save(book, name)
    # Labels B11:B12 merged: the program shows one value, the file holds it in B11 alone.
    book = openpyxl.Workbook()
    book.remove(book.active)
    labels_sheet(book, "labels", SAMPLE_LABELS).merge_cells("B11:B12")
    save(book, "merged_labels.xlsx")
    # Phone numbers typed into columns not formatted as text: number cells, one in an empty slot.
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "phonebook"
    sheet.append(["phonebook", "Label", "Number"])
    sheet.append([0, "Base office", 755501234])
    sheet.append([5, "New depot", 755501777])
    sheet.append([6, 42, "0755501888"])
    save(book, "number_cells.xlsx")
    # A roster whose name column holds numbers (007 typed as 7) beside a text name.
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "roster"
    sheet.append(["name", "pins.SelcallID1"])
    sheet.append([7, 1])
    sheet.append(["alpha", 2])
    save(book, "roster_number_names.xlsx")
    # A formula that no program has worked out: openpyxl saves it without a value.
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "labels"
    sheet.append(["labels", "label"])
    sheet.append([0, "=CONCATENATE(\"Coast \",\"4A\")"])
    save(book, "formula_without_value.xlsx", through_libreoffice=False)
    # The legacy binary form of a sheet, and notes a technician keeps beside the values.
    book = openpyxl.Workbook()
    book.remove(book.active)
    sheet = labels_sheet(book, "labels", SAMPLE_LABELS[:3])
    sheet["C1"] = "#checked by"
    sheet["C2"] = "JM"
    sheet["E1"] = "#note"
    sheet["E3"] = "re-check after refit"
    notes = book.create_sheet("#notes")
    notes["A1"] = "channels checked 2026"
    save(book, "notes.xlsx")
    with tempfile.TemporaryDirectory() as folder:
        convert(os.path.join(HERE, "notes.xlsx"), "xls", folder)
        shutil.copy(os.path.join(folder, "notes.xls"), os.path.join(HERE, "legacy.xls"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
