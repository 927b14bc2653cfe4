#!/usr/bin/env python3
"""The translation check's search for texts hidden from lupdate, on sources
written here: every way a literal reaches tr()/translate() without lupdate
seeing it is found, and every marked or plain literal is left alone."""
import importlib.machinery
import types
import os
import sys
import tempfile
import unittest

TOP = os.environ.get("KORVANE_SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The check is a script with a dash in its name: loaded from its path.
_loader = importlib.machinery.SourceFileLoader("check_translations", os.path.join(TOP, "tools", "check-translations.py"))
check = types.ModuleType(_loader.name)
check.__file__ = _loader.path
_loader.exec_module(check)

HIDING = r'''
#include <QCoreApplication>
namespace {
QString widgetText(const char *text)
{
    return QCoreApplication::translate("QWidget", text);
}
QComboBox *makeCombo(QWidget *parent, const char *name, std::initializer_list<const char *> items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name)); // "objectName" is no text
    for (const char *item : items)
        combo->addItem(QCoreApplication::translate("QWidget", item));
    return combo;
}
const char *const kDays[] = {"Sunday", QT_TRANSLATE_NOOP("QWidget", "Monday")};
} // namespace

void Page::build()
{
    m_a->addItem(widgetText("Port 1"));
    m_b->addItem(widgetText(QT_TRANSLATE_NOOP("QWidget", "Normally Open")));
    m_c = makeCombo(this, "triggerType", {"Normally Closed", QT_TRANSLATE_NOOP("QWidget", "High")});
    auto item = [this](const char *first) { return tr(first); };
    m_d->addItem(item("Low"));
    for (const char *mode : {"Auto", QT_TR_NOOP("Manual")})
        m_e->addItem(tr(mode));
    m_f->addItem(QCoreApplication::translate("QWidget", kDays[m_day]));
    m_g->setText(tr("Plain"));
    m_h->setObjectName(QStringLiteral("not a text"));
}
'''


class HiddenTexts(unittest.TestCase):
    def found(self, source):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "Page.cpp"), "w", encoding="utf-8") as f:
                f.write(source)
            return sorted((literal, how.split(" ")[0]) for _, _, literal, how in check.hidden_texts(folder))

    def test_every_hidden_literal_and_nothing_else(self):
        self.assertEqual(
            self.found(HIDING),
            sorted([
                ('"Port 1"', "handed"),           # a named helper
                ('"Normally Closed"', "handed"),  # a helper's list parameter
                ('"Low"', "handed"),              # a lambda
                ('"Auto"', "listed"),             # a loop over a braced list
                ('"Sunday"', "in"),               # an array read by index
            ]))

    def test_marked_sources_pass(self):
        marked = (HIDING.replace('widgetText("Port 1")', 'widgetText(QT_TRANSLATE_NOOP("QWidget", "Port 1"))')
                  .replace('{"Normally Closed",', '{QT_TRANSLATE_NOOP("QWidget", "Normally Closed"),')
                  .replace('item("Low")', 'item(QT_TR_NOOP("Low"))')
                  .replace('{"Auto",', '{QT_TR_NOOP("Auto"),')
                  .replace('{"Sunday",', '{QT_TRANSLATE_NOOP("QWidget", "Sunday"),'))
        self.assertEqual(self.found(marked), [])

    def test_client_folders_hide_nothing(self):
        for folder in check.FOLDERS:
            if folder == "forms":
                continue
            self.assertEqual(check.hidden_texts(folder), [], folder)


if __name__ == "__main__":
    sys.exit(unittest.main(argv=sys.argv[:1], exit=False).result.wasSuccessful() is False)
