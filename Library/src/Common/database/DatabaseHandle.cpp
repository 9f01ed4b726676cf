/*
 * Gives the stores one session and one shared trees object, plus a callback that lets the
 * administration store create the default sequences.
 */
#include "DatabaseHandle.h"

DatabaseHandle::DatabaseHandle(const QString& path, bool readOnly)
    : DbSession(path, readOnly),
      StationStore(*this, trees),
      LibraryStore(*this, trees),
      SequenceStore(*this, trees),
      ResultStore(*this, trees),
      TagStore(*this, trees),
      AdministrationStore(*this, trees, [this] { createDefaultSequences(); }),
      treeReads(*this, "DatabaseHandle: the stored equipment of a record tree"),
      trees(treeReads)
{
}
