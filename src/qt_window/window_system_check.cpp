#include "qt_window/window_system_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

#include "errors/error_numbers.h"
#include "platform/program_info.h"
#include "qt_window/qt_text.h"

namespace dadarivo::qt_window {
namespace {

// The platforms Qt will try, by the names its plugins go by (lower case,
// without their ":options"), and whether the user named them.
struct PlatformChoice {
  QStringList names;
  bool named = false;
};

PlatformChoice platformsQtWillTry() {
  PlatformChoice choice;
  const QString named = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (!named.isEmpty()) {
    choice.named = true;
    for (const QString& entry : named.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      choice.names << entry.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
    }
    return choice;
  }
  // Without a choice Qt prefers Wayland in a Wayland session, then X.
  if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
      qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")) {
    choice.names << QStringLiteral("wayland");
  }
  choice.names << QStringLiteral("xcb");
  return choice;
}

// The names of the platform plugins Qt would find, read from each plugin's
// metadata without loading it.
QStringList installedPlatforms() {
  QStringList folders;
  if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty()) folders << own;
  for (const QString& path : QCoreApplication::libraryPaths()) folders << path + QStringLiteral("/platforms");

  QStringList names;
  for (const QString& folder : folders) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      const QJsonObject metaData = QPluginLoader(dir.filePath(file)).metaData();
      if (!metaData.value(QStringLiteral("IID")).toString().contains(QStringLiteral("QPlatformIntegrationFactory"))) {
        continue;
      }
      const QJsonArray keys =
          metaData.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
      for (const auto& key : keys) names << key.toString().toLower();
    }
  }
  names.removeDuplicates();
  names.sort();
  return names;
}

// Nothing when the X display answers; otherwise why not.
std::optional<QString> xDisplayProblem() {
  const QString display = qEnvironmentVariable("DISPLAY");
  if (display.isEmpty()) return QStringLiteral("there is no display to show it on: DISPLAY is not set");
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  switch (error) {
    case 0:
      return std::nullopt;
    case XCB_CONN_CLOSED_PARSE_ERR:
      return QStringLiteral("DISPLAY \"%1\" is not the name of an X display").arg(display);
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return QStringLiteral("the X display \"%1\" (DISPLAY) has no such screen").arg(display);
    default:
      return QStringLiteral("the X display \"%1\" (DISPLAY) cannot be reached or refuses the connection").arg(display);
  }
}

// Nothing when the Wayland compositor's socket takes a connection; otherwise
// why not.
std::optional<QString> waylandDisplayProblem() {
  QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (name.isEmpty()) name = QStringLiteral("wayland-0");
  QString socketPath = name;
  if (!name.startsWith(QLatin1Char('/'))) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return QStringLiteral("there is no Wayland display: XDG_RUNTIME_DIR is not set");
    socketPath = runtime + QLatin1Char('/') + name;
  }
  const QByteArray path = QFile::encodeName(socketPath);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  bool answered = false;
  if (static_cast<std::size_t>(path.size()) < sizeof address.sun_path) {
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket >= 0) {
      answered = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      ::close(socket);
    }
  }
  if (answered) return std::nullopt;
  return QStringLiteral("the Wayland display \"%1\" cannot be reached").arg(socketPath);
}

}  // namespace

std::optional<WindowSystemProblem> WhyNoWindowCanOpen() {
  const PlatformChoice choice = platformsQtWillTry();
  const QStringList installed = installedPlatforms();

  QStringList reasons;
  bool onlyPluginsMissing = true;
  for (const QString& name : choice.names) {
    if (!installed.contains(name)) {
      reasons << QStringLiteral("Qt has no platform plugin \"%1\"").arg(name);
      continue;
    }
    std::optional<QString> problem;
    if (name == QLatin1String("xcb")) {
      problem = xDisplayProblem();
    } else if (name.startsWith(QLatin1String("wayland"))) {
      problem = waylandDisplayProblem();
    }
    if (!problem) return std::nullopt;  // this one will do; Qt's own checks follow
    reasons << *problem;
    onlyPluginsMissing = false;
  }
  if (reasons.isEmpty()) reasons << QStringLiteral("QT_QPA_PLATFORM names no platform");

  QString description = QStringLiteral("The window cannot be opened: ") + reasons.join(QStringLiteral("; ")) + '.';
  if (choice.named) {
    description += QStringLiteral(" QT_QPA_PLATFORM is \"%1\"; the platforms installed are: %2.")
                       .arg(qEnvironmentVariable("QT_QPA_PLATFORM"), installed.join(QStringLiteral(", ")));
  } else {
    description += QStringLiteral(" Start it on a desktop, or update without a window: %1 --update FILE.")
                       .arg(ToQString(program_info::kExecutableName));
  }
  return WindowSystemProblem{onlyPluginsMissing ? errors::number::kFileNotFound : errors::number::kDeviceIoError,
                             FromQString(description)};
}

}  // namespace dadarivo::qt_window
