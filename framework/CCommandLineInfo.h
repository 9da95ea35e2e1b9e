#pragma once

#include <QString>
#include <QStringList>

// The standard command line. Arguments starting with '-' are switches named
// by the rest, and so are those starting with '/' when the rest is a known
// switch name (any other is an absolute path): "p", "pt" and "dde" compared case-sensitively,
// "Unregister", "Unregserver", "Embedding" and "Automation" case-
// insensitively, any other ignored. The first plain argument is the file;
// after "pt" the next three plain arguments are printer, driver and port.
class CCommandLineInfo {
public:
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppUnregister,
        FileNothing
    };

    virtual ~CCommandLineInfo() = default;

    // Parses the arguments after the program's name. Pure: touches nothing
    // but this object.
    void ParseCommandLine(const QStringList& arguments);
    // One argument, without its switch mark when `isFlag`; `isLast` for the
    // last one.
    virtual void ParseParam(const QString& param, bool isFlag, bool isLast);

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;

private:
    void ParseParamFlag(const QString& param);
    void ParseParamNotFlag(const QString& param);
    void ParseLast(bool isLast);
};
