#pragma once

// The widget classes a form's header names, declared once for all forms so
// that a header includes this instead of its own list.
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
class QVBoxLayout;
class QWidget;
