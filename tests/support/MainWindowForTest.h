#pragma once

// The main window the designers read the member from, made for a test unless a test made one
// before; deleted again only by whoever made it.
class MainWindowForTest {
public:
    MainWindowForTest();
    ~MainWindowForTest();
    MainWindowForTest(const MainWindowForTest&) = delete;
    MainWindowForTest& operator=(const MainWindowForTest&) = delete;

private:
    bool m_made;
};
