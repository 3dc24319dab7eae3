#include "wizard/default_database_path.h"

#include <QStandardPaths>

#include "wizard/qt_text.h"

namespace dadarivo::wizard {

Text DefaultDatabasePath() {
#ifdef _WIN32
  return u"C:\\Program Files\\Feastbook Desktop Calendar\\dbcalndr.mdb";
#else
  const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataFolder.isEmpty()) return Text();
  return fromQString(dataFolder + QStringLiteral("/Feastbook Desktop Calendar/dbcalndr.mdb"));
#endif
}

}  // namespace dadarivo::wizard
