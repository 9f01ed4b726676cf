#!/usr/bin/env python3
"""The check of a page's worked examples, without a program: which blocks of
a page it takes for an example and what it prints when the output and the
page differ."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orvane_doc_examples as doc  # noqa: E402

DRIVER = """/usr/bin/python3 - <<'EOF'
import sys; sys.path.insert(0, "Library/tests/e2e"); import orvane_unit as o
print(o.Unit().status()["operatingMode"])
EOF
"""

PAGE = """# A program

```sh
./run.sh Program
```

```text
printed by run.sh, no driver above
```

## JSON commands

```sh
%s```

It prints:

```text
idle
```

```sh
%s```

A driver block without its text block.

```json
{"not": "an example"}
```
""" % (DRIVER, DRIVER.replace("status", "ask"))


class Examples(unittest.TestCase):
    def test_driver_block_and_its_text(self):
        found = doc.examples(PAGE)
        self.assertEqual(len(found), 1)
        self.assertEqual(found[0].line, 13)
        self.assertEqual(found[0].script, DRIVER)
        self.assertEqual(found[0].printed, "idle\n")

    def test_blocks_keep_language_and_line(self):
        self.assertEqual([(b.language, b.line) for b in doc.blocks(PAGE)],
                         [("sh", 3), ("text", 7), ("sh", 13), ("text", 22), ("sh", 26), ("json", 35)])

    def test_no_example(self):
        self.assertEqual(doc.examples("# Page\n\n```sh\nls\n```\n\n```text\nfile\n```\n"), [])


class Differences(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("the same", "idle\n3.00\n", "idle\n3.00\n", []),
            ("trailing blanks aside", "idle  \n", "idle\n", []),
            ("a figure changed", "idle\n3.01\n", "idle\n3.00\n",
             ["--- the page", "+++ the program", "@@ -1,2 +1,2 @@", " idle", "-3.00", "+3.01"]),
            ("nothing printed", "", "idle\n", ["--- the page", "+++ the program", "@@ -1 +0,0 @@", "-idle"]),
        ]
        for name, printed, wanted, lines in cases:
            with self.subTest(name):
                self.assertEqual(doc.differences(printed, wanted), lines)


if __name__ == "__main__":
    unittest.main()
