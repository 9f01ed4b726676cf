"""The field tester's end-to-end checks on the family's driver
(Library/tests/e2e/orvane_unit.py): its names, read through this module as
the checks have always read them, with the field tester's descriptor as the
default program, and each picture a client takes compared with the field
tester's reference of its page (reference/, orvane_reference.py)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
from orvane_unit import *  # noqa: E402,F401,F403
from orvane_unit import KEVARU as PROGRAM  # noqa: E402,F401
import orvane_unit  # noqa: E402

orvane_unit.Unit.references = orvane_unit.references_of(PROGRAM)

# Names from before a device error of the simulated unit failed a check: kept
# importable for checks written against them, without the retry.
DeviceInterrupt = Failure  # noqa: F405


def again_after_device_error(run, what, tries=1):
    """Runs run() once: a device error of the simulated unit is a failure."""
    return run()
