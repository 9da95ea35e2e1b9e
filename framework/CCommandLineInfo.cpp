/*
 * Turns an argument list into a shell command, a file name and printer details. ParseCommandLine
 * strips the switch mark and passes each argument to the virtual ParseParam, which records it as a
 * switch or a plain argument and then lets ParseLast settle the command. Order matters: plain
 * arguments fill fields by position, and the printer fields fill only once "pt" has been seen.
 */
#include "CCommandLineInfo.h"

namespace {

bool IsKnownSwitch(const QString& name) {
    static const char* const caseSensitive[] = {"p", "pt", "dde"};
    static const char* const caseInsensitive[] = {"Unregister", "Unregserver", "Embedding",
                                                  "Automation"};
    for (const char* known : caseSensitive) {
        if (name == QLatin1String(known)) return true;
    }
    for (const char* known : caseInsensitive) {
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// '-' always marks a switch. '/' also starts every absolute path here, so it
// marks a switch only for the known switch names ("/p", "/Unregister"...).
bool IsSwitch(const QString& argument) {
    // A lone "-" counts too; its name is then empty, matches no switch and is ignored.
    if (argument.startsWith(QLatin1Char('-'))) return true;
    // "/p" is a switch, while "/home/a.txt" gives the unknown name "home/a.txt" and stays a path
    // with its slash.
    return argument.startsWith(QLatin1Char('/')) && IsKnownSwitch(argument.mid(1));
}

}  // namespace

void CCommandLineInfo::ParseCommandLine(const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString param = arguments.at(i);
        const bool isFlag = IsSwitch(param);
        if (isFlag) param.remove(0, 1);
        ParseParam(param, isFlag, i + 1 == arguments.size());
    }
}

void CCommandLineInfo::ParseParam(const QString& param, bool isFlag, bool isLast) {
    if (isFlag) {
        ParseParamFlag(param);
    } else {
        ParseParamNotFlag(param);
    }
    ParseLast(isLast);
}

void CCommandLineInfo::ParseParamFlag(const QString& param) {
    // The shell's switches are case-sensitive, the others are not.
    const auto is = [&param](const char* name) {
        return param.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    // Among the switches that set the command, the last one given wins. The two run flags leave
    // the command as it is.
    if (param == QLatin1String("pt")) {
        m_nShellCommand = FilePrintTo;
    } else if (param == QLatin1String("p")) {
        m_nShellCommand = FilePrint;
    } else if (is("Unregister") || is("Unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (param == QLatin1String("dde")) {
        m_nShellCommand = FileDDE;
    } else if (is("Embedding")) {
        m_bRunEmbedded = true;
    } else if (is("Automation")) {
        m_bRunAutomated = true;
    }
}

void CCommandLineInfo::ParseParamNotFlag(const QString& param) {
    // The first empty field takes the argument: "-pt a.txt P D X" gives file a.txt, printer P,
    // driver D and port X. Further plain arguments are dropped, as is a second one without "pt".
    if (m_strFileName.isEmpty()) {
        m_strFileName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.isEmpty()) {
        m_strPrinterName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.isEmpty()) {
        m_strDriverName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.isEmpty()) {
        m_strPortName = param;
    }
}

void CCommandLineInfo::ParseLast(bool isLast) {
    // A file name alone means open, but "-p a.txt" stays a print. This also runs after a final
    // switch, so an unknown one behind the file name does not prevent the opening.
    if (isLast && m_nShellCommand == FileNew && !m_strFileName.isEmpty()) {
        m_nShellCommand = FileOpen;
    }
}
