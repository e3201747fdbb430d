/*
 * Makes the global main window only when none exists, and deletes only a window it made itself.
 */
#include "support/MainWindowForTest.h"

#include "shell/Form1.h"

MainWindowForTest::MainWindowForTest() : m_made(!Form1) {
    if (m_made)
        Form1 = new TForm1;
}

MainWindowForTest::~MainWindowForTest() {
    if (m_made) {
        delete Form1;
        Form1 = nullptr;
    }
}
