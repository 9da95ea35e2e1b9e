// Fuzz target: the framework's command-line parse. The input is the list of
// arguments after the program's name, separated by zero bytes (no argument
// can hold one), decoded as the program decodes the real ones, which must
// give every argument's bytes back.
#include <QString>
#include <QStringList>
#include <QUtf8StringView>
#include <cstddef>
#include <cstdint>

#include "CCommandLineInfo.h"
#include "FuzzCheck.h"
#include "NativeFileName.h"

namespace {

// The end of the input closes an argument just as a zero byte does, so n zero bytes give n + 1
// arguments: "-p", 0, "a" gives two, and an empty input gives one empty argument.
QStringList SplitArguments(const std::uint8_t* data, std::size_t size) {
    QStringList arguments;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        // The end is tested first, since data[size] must not be read.
        if (i == size || data[i] == 0) {
            const QByteArray bytes(reinterpret_cast<const char*>(data + start),
                                   qsizetype(i - start));
            const QString argument = NativeFileName::Decode(bytes);
            FUZZ_CHECK(NativeFileName::Encode(argument) == bytes);
            // Valid UTF-8 has one right reading, so the decoder is held to it; for other bytes
            // only the round trip above can be checked.
            if (QUtf8StringView(bytes).isValidUtf8()) {
                FUZZ_CHECK(argument == QString::fromUtf8(bytes));
            }
            // The text for display must keep the length in UTF-16 units and hold no unpaired
            // surrogate, whatever the decoded name holds.
            const QString shown = NativeFileName::Display(argument);
            FUZZ_CHECK(shown.size() == argument.size() && shown.isValidUtf16());
            arguments.append(argument);
            start = i + 1;
        }
    }
    return arguments;
}

// The first three names are matched by exact case, the others in any case: "/P" is therefore a
// plain argument, while "/Embedding" is a switch.
bool IsKnownSwitchName(const QString& name) {
    for (const char* exact : {"p", "pt", "dde"}) {
        if (name == QLatin1String(exact)) return true;
    }
    for (const char* anyCase : {"unregister", "unregserver", "embedding", "automation"}) {
        if (name.compare(QLatin1String(anyCase), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// '-' starts every switch; '/' starts absolute paths too, so only a known
// switch name makes it a switch.
bool IsSwitch(const QString& argument) {
    // A lone "-" is a switch with an empty name, and "-x" is one with an unknown name; neither can
    // become the file name. "/home/a" stays a path, but "/p" does not.
    return argument.startsWith(QLatin1Char('-')) ||
           (argument.startsWith(QLatin1Char('/')) && IsKnownSwitchName(argument.mid(1)));
}

// What the switches alone decide: the last shell switch wins.
CCommandLineInfo::ShellCommand ExpectedSwitchCommand(const QStringList& arguments) {
    // FileNew stands for "no shell switch seen", which the fuzz target relies on to tell when the
    // file name decides the command.
    CCommandLineInfo::ShellCommand command = CCommandLineInfo::FileNew;
    for (const QString& argument : arguments) {
        if (!IsSwitch(argument)) continue;
        const QString name = argument.mid(1);
        // There is no early exit, so "-p -dde" ends as FileDDE. "embedding" and "automation" match
        // none of these tests and leave the command alone.
        if (name == QLatin1String("p")) command = CCommandLineInfo::FilePrint;
        if (name == QLatin1String("pt")) command = CCommandLineInfo::FilePrintTo;
        if (name == QLatin1String("dde")) command = CCommandLineInfo::FileDDE;
        if (name.compare(QLatin1String("unregister"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("unregserver"), Qt::CaseInsensitive) == 0) {
            command = CCommandLineInfo::AppUnregister;
        }
    }
    return command;
}

// Ignores case, as fits the two run flags it is used for; "pt" needs HasExactSwitch.
bool HasSwitch(const QStringList& arguments, const char* name) {
    for (const QString& argument : arguments) {
        if (IsSwitch(argument) &&
            argument.mid(1).compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Here "-PT" must not count as "-pt", or the check on the printer fields would be skipped for a
// switch that has no such meaning.
bool HasExactSwitch(const QStringList& arguments, const char* name) {
    for (const QString& argument : arguments) {
        if (IsSwitch(argument) && argument.mid(1) == QLatin1String(name)) return true;
    }
    return false;
}

// Empty arguments are passed over. With no plain argument the result is a null string, which
// QString compares equal to an empty one.
QString FirstPlainArgument(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (!IsSwitch(argument) && !argument.isEmpty()) return argument;
    }
    return {};
}

// Compares field by field, so a field added to CCommandLineInfo must be added here too before a
// difference in it can show.
bool SameResult(const CCommandLineInfo& a, const CCommandLineInfo& b) {
    return a.m_nShellCommand == b.m_nShellCommand && a.m_strFileName == b.m_strFileName &&
           a.m_strPrinterName == b.m_strPrinterName && a.m_strDriverName == b.m_strDriverName &&
           a.m_strPortName == b.m_strPortName && a.m_bRunEmbedded == b.m_bRunEmbedded &&
           a.m_bRunAutomated == b.m_bRunAutomated;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList arguments = SplitArguments(data, size);
    CCommandLineInfo info;
    info.ParseCommandLine(arguments);
    // The second parse starts from a fresh object, so a difference can come only from state kept
    // outside it or from unset fields.
    CCommandLineInfo again;
    again.ParseCommandLine(arguments);
    FUZZ_CHECK(SameResult(info, again));

    // This holds for every command: in "-pt a b" the file is still "a".
    FUZZ_CHECK(info.m_strFileName == FirstPlainArgument(arguments));
    const CCommandLineInfo::ShellCommand switches = ExpectedSwitchCommand(arguments);
    // Without a shell switch, a file name alone turns the command into FileOpen; with one, the
    // name changes nothing, so "-p a" stays FilePrint.
    if (switches == CCommandLineInfo::FileNew) {
        FUZZ_CHECK(info.m_nShellCommand == (info.m_strFileName.isEmpty()
                                                ? CCommandLineInfo::FileNew
                                                : CCommandLineInfo::FileOpen));
    } else {
        FUZZ_CHECK(info.m_nShellCommand == switches);
    }
    // Printer, driver and port are taken only after "pt" (a later shell
    // switch may still win; they are then unused).
    if (!HasExactSwitch(arguments, "pt")) {
        FUZZ_CHECK(info.m_strPrinterName.isEmpty() && info.m_strDriverName.isEmpty() &&
                   info.m_strPortName.isEmpty());
    }
    // The two run flags are checked apart from the command, since they can accompany any of them.
    FUZZ_CHECK(info.m_bRunEmbedded == HasSwitch(arguments, "embedding"));
    FUZZ_CHECK(info.m_bRunAutomated == HasSwitch(arguments, "automation"));
    return 0;
}
