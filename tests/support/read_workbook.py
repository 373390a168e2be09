"""Prints what openpyxl (.xlsx) or xlrd (.xls) finds in a workbook, as JSON. Colours are "rrggbb", sizes are points."""

import json
import sys

POINTS_PER_DIGIT = 5.25


def look(size, bold, centred, wrapped, top_border, fill):
    flags = [name for name, on in (("bold", bold), ("centred", centred), ("wrapped", wrapped), ("bordered", top_border))
             if on]
    return " ".join([f"{size:g}", *flags, *([fill.lower()] if fill else [])])


def read_xlsx(path):
    import openpyxl

    for sheet in openpyxl.load_workbook(path):
        cells = {}
        for cell in (cell for row in sheet.iter_rows() for cell in row):
            cells[cell.coordinate] = {
                "value": {"formula": cell.value} if cell.data_type == "f" else cell.value,
                "look": look(cell.font.sz, cell.font.b, cell.alignment.horizontal == "center", cell.alignment.wrap_text,
                             cell.border.top and cell.border.top.style,
                             cell.fill.fill_type and cell.fill.fgColor.rgb[2:]),
            }
        yield {
            "name": sheet.title,
            "cells": cells,
            "merges": sorted(str(block) for block in sheet.merged_cells.ranges),
            "grid": sheet.sheet_view.showGridLines is not False,
            "firstWidth": sheet.column_dimensions["A"].width * POINTS_PER_DIGIT,
            "heights": [sheet.row_dimensions[row + 1].height or sheet.sheet_format.defaultRowHeight
                        for row in range(sheet.max_row)],
        }


def read_xls(path):
    import xlrd

    book = xlrd.open_workbook(path, formatting_info=True, logfile=sys.stderr)
    for sheet in book.sheets():
        cells = {}
        for row in range(sheet.nrows):
            for column, cell in enumerate(sheet.row(row)):
                style = book.xf_list[cell.xf_index]
                font = book.font_list[style.font_index]
                fill = style.background.fill_pattern == 1 and book.colour_map[style.background.pattern_colour_index]
                cells[xlrd.cellname(row, column)] = {
                    "value": None if cell.value == "" else cell.value,
                    "look": look(font.height / 20, font.bold, style.alignment.hor_align in (2, 6),
                                 style.alignment.text_wrapped, style.border.top_line_style,
                                 fill and bytes(fill).hex()),
                }
        yield {
            "name": sheet.name,
            "cells": cells,
            "merges": sorted(f"{xlrd.cellname(top, left)}:{xlrd.cellname(bottom - 1, right - 1)}"
                             for top, bottom, left, right in sheet.merged_cells),
            "grid": bool(sheet.show_grid_lines),
            "firstWidth": sheet.colinfo_map[0].width / 256 * POINTS_PER_DIGIT,
            "heights": [row.height / 20 for _, row in sorted(sheet.rowinfo_map.items())],
        }


json.dump(list((read_xlsx if sys.argv[1].endswith(".xlsx") else read_xls)(sys.argv[1])), sys.stdout)
