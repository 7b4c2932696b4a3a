#include "browserhostsetup.h"

#include "componentmessages.h"

#include <QCoreApplication>

#include <sys/resource.h>
#include <unistd.h>

namespace toolkit {

namespace {

constexpr char chromiumFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr char linuxAccessibilityVariable[] = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";
constexpr char mesaShaderCacheVariable[] = "MESA_SHADER_CACHE_DISABLE";
constexpr char xcbOpenGlVariable[] = "QT_XCB_GL_INTEGRATION";

// Without its zygote, Chromium starts each renderer itself and hands the
// renderer its descriptors at fixed numbers past 200, which a lower limit on
// open files refuses: every renderer would end at once. The zygote forks
// renderers that already have them.
bool renderersCanStartWithoutZygote()
{
    constexpr rlim_t descriptorsWithoutZygote = 1024;
    rlimit openFiles;
    return getrlimit(RLIMIT_NOFILE, &openFiles) == 0
           && (openFiles.rlim_max == RLIM_INFINITY || openFiles.rlim_max >= descriptorsWithoutZygote);
}

} // namespace

void setUpBrowserHost()
{
    // Markup can turn Chromium's DNS prefetching on for the links of a page
    // (x-dns-prefetch-control), and those lookups never pass the request
    // filter: the name server of a name in the preview would learn when and
    // from where it was shown. So every host resolves to nothing, unless the
    // user's own flags, which come after, give rules of their own. Qt
    // WebEngine splits the variable at blanks outside quotes, and the rule
    // needs its blanks.
    QByteArray flags = QByteArrayLiteral("\"--host-resolver-rules=MAP * ~NOTFOUND\" ");
    flags += qEnvironmentVariableIsSet(chromiumFlagsVariable)
                 ? qgetenv(chromiumFlagsVariable)
                 : QByteArrayLiteral("--disable-gpu --log-level=3");
    // Chromium refuses to start as root with its sandbox, as on CI machines.
    // The switch, unlike QTWEBENGINE_DISABLE_SANDBOX, is not announced.
    // Without the sandbox Chromium's zygote, a helper process that forks the
    // renderers, only saves starting each as a program of its own, which
    // Chromium does off the GUI thread; but the browser side waits on the GUI
    // thread until the zygote has started, some 40 ms.
    if (geteuid() == 0) {
        flags += QByteArrayLiteral(" --no-sandbox");
        if (renderersCanStartWithoutZygote())
            flags += QByteArrayLiteral(" --no-zygote");
    }
    qputenv(chromiumFlagsVariable, flags.trimmed());
    keepBrowserComponentQuiet();
    // On Linux Qt WebEngine gives assistive tools the page's contents only
    // with this set when it starts; without it a screen reader finds the
    // view empty. It costs nothing while none listens: the component turns
    // Chromium's accessibility on only once Qt's is active (an AT-SPI bus
    // that a screen reader or Qt's own switch enables), also when that
    // happens after the start. The user's own setting stays.
    if (!qEnvironmentVariableIsSet(linuxAccessibilityVariable))
        qputenv(linuxAccessibilityVariable, QByteArrayLiteral("1"));
    // Qt and Mesa keep the shader programs they build in a cache below the
    // user's home folder; the preview file is to be the only file the program
    // writes.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    if (!qEnvironmentVariableIsSet(mesaShaderCacheVariable))
        qputenv(mesaShaderCacheVariable, QByteArrayLiteral("true"));
    // Nothing of the program draws with OpenGL: the view is drawn by Qt
    // Quick's software renderer, and Chromium draws without the GPU unless
    // the user's own flags say otherwise. Without this Qt's X11 platform
    // readies GLX when Qt WebEngine asks it for OpenGL, and so loads an
    // OpenGL driver (Mesa's, with LLVM: some 50 MB, and tens of milliseconds
    // on the GUI thread) while the view is made, for nothing. Only the X11
    // platform reads it; on Wayland it changes nothing.
    if (!qEnvironmentVariableIsSet(xcbOpenGlVariable))
        qputenv(xcbOpenGlVariable, QByteArrayLiteral("none"));
    // A dialog of the desktop's own, such as its colour dialog for a colour
    // input, is no window of the view's that PageWindowGuard could keep off
    // the screen, and may write the desktop's settings.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

} // namespace toolkit
