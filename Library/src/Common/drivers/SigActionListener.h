#pragma once

class QObject;

// Registers obj to be deleted, in its own thread, when the process is asked to
// end by a signal (hang-up, interrupt, termination, ...). The process then logs
// the signal, lets events run for a grace time (one second unless set) and exits
// with the signal number.
// The first call installs the handlers; a QCoreApplication must exist.
// There is no unregistering: obj is meant to live as long as the program.
void setupSigActionListener(QObject* obj);

// The grace time after a signal; tests shorten it.
void setSigActionListenerGraceMs(int milliseconds);

// A program whose end logs and returns from its event loop sets this before
// its objects register: after the grace time the listener then ends the
// application's event loop with the signal number instead of the process, so
// the program's own end runs. The program ends the process itself, without
// static destructors (unregistered threads may still be logging).
void setSigActionListenerEndsEventLoop(bool endsEventLoop);

// The signal that ended the event loop; 0 while none has.
int sigActionListenerSignal();
