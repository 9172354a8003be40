#!/usr/bin/env python3
"""duskarn --pdf: one A4 page per character, without a display, each holding the character's
name, the values duskarn-sheet computes after its text and the room to write in at the table;
and nothing written when any input is refused.

    play_sheet_test.py DUSKARN DUSKARN_SHEET
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

DUSKARN, SHEET = sys.argv[1:3]
PLAY_FIELDS = ["Jelenlegi Életerő", "Tapasztalat", "Szint", "Pénz", "Felszerelés", "Jegyzetek"]
# (file name, driver lines that build the character, its name or None)
CHARACTERS = [
    # with what it holds at the table, which the sheet prints in its boxes
    ("kovacs.duskarn.txt", ["random 1", "type Kovács Ödön", "hp 7", "money 120",
                            "item Vadászpuska | 1 | 3d6, 20 m", "note A kútnál vár"],
     "Kovács Ödön"),
    ("ghoul.duskarn.txt", ["race 2", "click Button1", "click CheckBox3", "click CheckBox22"], None),
    ("link", ["random 2", "type Zöld Béla"], "Zöld Béla"),  # given as a link, not a file
]


def sheet(lines):
    """duskarn-sheet's printed JSON lines after the lines."""
    run = subprocess.run([SHEET], input="".join(l + "\n" for l in lines).encode(),
                         capture_output=True, check=True)
    return [json.loads(line) for line in run.stdout.decode().splitlines()]


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def pdf_text(path, page):
    """The page's text as laid out: a value stands on its caption's line."""
    run = subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), path, "-"],
                         capture_output=True, check=True)
    return run.stdout.decode()


class PlaySheetPdf(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.inputs = []
        self.dumps = []
        for name, lines, _ in CHARACTERS:
            text, link = (o[k] for o, k in zip(sheet(lines + ["character", "link"]),
                                              ("character", "link")))
            if name == "link":
                self.inputs.append(link)
            else:
                path = os.path.join(self.work, name)
                with open(path, "w", encoding="utf-8") as out:
                    out.write(text)
                self.inputs.append(path)
            # The values as the driver computes them after the character's text.
            self.dumps.append(sheet(text.splitlines()[1:] + ["dump"])[-1])

    def run_pdf(self, out, inputs):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY",
                                                                  "QT_QPA_PLATFORM")}
        return subprocess.run([DUSKARN, "--pdf", out] + inputs, capture_output=True, env=env,
                              check=False)

    def test_one_page_per_character_with_its_values_and_the_play_fields(self):
        out = os.path.join(self.work, "party.pdf")
        run = self.run_pdf(out, self.inputs)
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        info = subprocess.run(["pdfinfo", out], capture_output=True, check=True).stdout.decode()
        self.assertIn("Pages:           3", info)
        self.assertIn("(A4)", info)
        for page, ((_, _, name), dump) in enumerate(zip(CHARACTERS, self.dumps), start=1):
            with self.subTest(page=page):
                laid_out = pdf_text(out, page)
                text = " ".join(laid_out.split())
                if name:
                    self.assertIn(name, text)
                else:
                    self.assertIn("Név:", text)
                for field in PLAY_FIELDS:
                    self.assertIn(field, text)
                play = dump["play"]
                full = dump["edits"]["Edit40"] if dump["edits"]["Edit40"].isdigit() else "____"
                self.assertIn("%s / %s" % (play["hp"], full) if play["hp"] is not None
                              else "/ " + full, text)
                for item in play["items"]:
                    self.assertIn("%d × %s – %s" % (item["amount"], item["name"], item["note"]),
                                  text)
                for line in play["notes"].splitlines():
                    self.assertIn(line, text)
                # Every statistic, derived value and skill the driver computes, on its caption's
                # line, right after it.
                edits = dump["edits"]
                for caption, value in [(1, 15), (2, 16), (3, 17), (4, 18), (5, 19), (6, 20),
                                       (7, 21)] + [(26 + i, 40 + i) for i in range(14)] + \
                                      [(55 + i, 74 + i) for i in range(19)]:
                    label, shown = edits["Edit%d" % caption], edits["Edit%d" % value]
                    self.assertRegex(laid_out, re.escape(label) + " +" + re.escape(shown)
                                     + r"(?![\d/%])", label)
                tagged = sum(dump["checkboxes"]["CheckBox%d" % n]["checked"] for n in range(1, 20))
                self.assertEqual(text.count("■") - 1, tagged)  # the legend's mark aside
        # The Ghoul's trait, with what it does.
        self.assertIn("Cingár", pdf_text(out, 2))

    def test_refused_inputs_are_named_and_the_rest_printed(self):
        # One damaged link among a party: the others are printed in the order given, the refused
        # ones named with their reason, and the status (3) says that not all are there. With
        # none that opens, nothing is written (1). A file of several texts, and a message of
        # several links with a chat's punctuation, print each.
        bad = os.path.join(self.work, "bad.duskarn.txt")
        with open(bad, "w", encoding="utf-8") as out:
            out.write("# Duskarn Karaktergenerátor 2.0 karakter\nclick CheckBox99\n")
        for inputs in ([self.inputs[0], bad], [self.inputs[0], os.path.join(self.work, "none")],
                       [self.inputs[0], "#k=broken"]):
            with self.subTest(inputs=inputs[1]):
                out = os.path.join(self.work, "party.pdf")
                run = self.run_pdf(out, inputs)
                self.assertEqual(run.returncode, 3, run.stderr.decode())
                self.assertIn(inputs[1], run.stderr.decode())
                info = subprocess.run(["pdfinfo", out], capture_output=True,
                                      check=True).stdout.decode()
                self.assertIn("Pages:           1", info)
                os.remove(out)
        out = os.path.join(self.work, "none.pdf")
        run = self.run_pdf(out, [bad, "#k=broken"])
        self.assertEqual(run.returncode, 1)
        self.assertIn("nem készült PDF", run.stderr.decode())
        self.assertFalse(os.path.exists(out))
        self.assertEqual(self.run_pdf(os.path.join(self.work, "x.pdf"), []).returncode, 2)
        party = os.path.join(self.work, "csapat.duskarn.txt")
        with open(party, "w", encoding="utf-8") as f:
            for path in self.inputs[:2]:
                f.write(open(path, encoding="utf-8").read())
        link = self.inputs[2] + "."
        out = os.path.join(self.work, "party.pdf")
        run = self.run_pdf(out, [party, link])
        self.assertEqual(run.returncode, 0, run.stderr.decode())
        info = subprocess.run(["pdfinfo", out], capture_output=True, check=True).stdout.decode()
        self.assertIn("Pages:           3", info)

    def test_the_pdf_goes_only_where_a_pdf_may_go(self):
        # The name of the PDF forgotten: the first character would be written over. An input, a
        # folder and a file that is not a PDF are refused, and nothing is written.
        folder = os.path.join(self.work, "lapok")
        os.mkdir(folder)
        notes = os.path.join(self.work, "jegyzetek.txt")
        with open(notes, "w", encoding="utf-8") as out:
            out.write("a kaland jegyzetei\n")
        for out, says in ((self.inputs[0], "a bemenetek egyike"), (folder, "mappa"),
                          (notes, "nem PDF")):
            with self.subTest(out=os.path.basename(out)):
                before = {path: read_bytes(path) for path in (self.inputs[0], notes)}
                run = self.run_pdf(out, self.inputs)
                self.assertEqual(run.returncode, 1)
                self.assertIn(says, run.stderr.decode())
                for path, content in before.items():
                    self.assertEqual(read_bytes(path), content)
                self.assertEqual(os.listdir(folder), [])
        # A name that is not UTF-8 would come out as another file's: refused, nothing written.
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        bad = os.path.join(os.fsencode(self.work), b"lap\xff.pdf")
        run = subprocess.run([DUSKARN, "--pdf", bad] + self.inputs, capture_output=True, env=env,
                             check=False)
        self.assertEqual(run.returncode, 1)
        self.assertIn("nem érvényes UTF-8", run.stderr.decode())
        self.assertEqual(sorted(os.listdir(self.work)),
                         sorted([os.path.basename(p) for p in self.inputs
                                 if os.path.dirname(p) == self.work] + ["jegyzetek.txt", "lapok"]))
        # An earlier PDF is written over, as asked.
        out = os.path.join(self.work, "party.pdf")
        self.assertEqual(self.run_pdf(out, self.inputs[:1]).returncode, 0)
        self.assertEqual(self.run_pdf(out, self.inputs).returncode, 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
