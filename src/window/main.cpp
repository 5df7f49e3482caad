// vellum-saves-list: the referee's window. Files named on the command line load as the first batch,
// after the tournament settings file of --settings; --season shows a season archive's dialog.
// --screenshot DIR loads them, renders every page to DIR/<page caption>.png (and the season's dialog to
// DIR/Season.png) and exits.

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "save/platform.h"
#include "window/form.h"
#include "window/language.h"

namespace {

struct Options {
  QCommandLineOption screenshot{"screenshot", "Render every page to DIR/<page>.png and exit.", "DIR"};
  QCommandLineOption settings{"settings", "Open the tournament settings FILE before loading the saves.", "FILE"};
  QCommandLineOption season{"season", "Show the season of the archive FILE (with --screenshot: in DIR/Season.png).",
                            "FILE"};
};

void Describe(QCommandLineParser& parser, const Options& options) {
  parser.setApplicationDescription("Loads saved games of a tournament and lists, scores and audits them.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOptions({options.screenshot, options.settings, options.season});
  parser.addPositionalArgument("files", "Saves to load as the first batch.", "[SAVE...]");
}

// --help and --version print and exit without a display: they are answered before the window toolkit
// starts, which needs one.
bool AsksForTextOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"}) {
      if (std::strcmp(argv[i], option) == 0) return true;
    }
  }
  return false;
}

// The pictures of --screenshot: every box goes to standard error instead, and an error box makes the
// exit status 1.
int TakeScreenshots(vsl::TForm1& form, const QCommandLineParser& parser, const Options& options) {
  int status = 0;
  auto report = [&status](QWidget*, const QString&, const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    status = 1;
  };
  form.Dialogs().ErrorBox = report;
  form.Dialogs().InfoBox = [](QWidget*, const QString&, const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
  };
  // Nobody answers: a damaged file ends the batch there, as it always did.
  form.Dialogs().DamagedFile = [&report](QWidget* parent, const QString& caption, const QString& text) {
    report(parent, caption, text);
    return vsl::DamagedChoice::Stop;
  };
  form.SetAnimated(false);
  form.show();
  QCoreApplication::processEvents();
  if (parser.isSet(options.settings)) form.OpenTournamentSettingsFile(parser.value(options.settings));
  // The pictures are taken once the batch is shown.
  const QString dir = parser.value(options.screenshot);
  const auto shoot = [&] {
    if (parser.isSet(options.season)) form.ShowSeasonOf(parser.value(options.season));
    if (form.SavePageShots(dir)) return status;
    std::fprintf(stderr, "could not write the page images to %s\n", qPrintable(dir));
    return 1;
  };
  const QStringList files = parser.positionalArguments();
  if (files.isEmpty()) return shoot();
  QObject::connect(&form, &vsl::TForm1::BatchFinished, &form, [&] { QCoreApplication::exit(shoot()); });
  form.LoadFiles(files);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  vsl::KeepRunningBeyondFileSizeLimit();
  const Options options;
  if (AsksForTextOnly(argc, argv)) {
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(vsl::kApplicationTitle);
    QCoreApplication::setApplicationVersion(vsl::kVersion);
    QCommandLineParser parser;
    Describe(parser, options);
    parser.process(core);  // prints and exits
    return 0;
  }
  QApplication app(argc, argv);
  // The application title; the window caption carries the version.
  QApplication::setApplicationName(vsl::kApplicationTitle);
  QApplication::setApplicationVersion(vsl::kVersion);

  QCommandLineParser parser;
  Describe(parser, options);
  parser.process(app);

  // Pictures show a fresh window: the remembered work of the user's runs is neither read nor written.
  QTemporaryDir scratchSettings;
  if (parser.isSet(options.screenshot))
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratchSettings.path());
  // The window's texts in the language chosen in its menu, else the locale's; Qt's dialogs too.
  vsl::InstallTranslations(vsl::InterfaceLanguage(vsl::ChosenLanguage()));
  vsl::TForm1 form;
  if (parser.isSet(options.screenshot)) return TakeScreenshots(form, parser, options);

  form.show();
  if (parser.isSet(options.settings)) form.OpenTournamentSettingsFile(parser.value(options.settings));
  // The season's dialog first: the window takes nothing else while the batch loads.
  if (parser.isSet(options.season)) {
    const QString season = parser.value(options.season);
    QTimer::singleShot(0, &form, [&form, season] { form.ShowSeasonOf(season); });
  }
  const QStringList files = parser.positionalArguments();
  if (!files.isEmpty()) QTimer::singleShot(0, &form, [&form, files] { form.LoadFiles(files); });
  return QApplication::exec();
}
