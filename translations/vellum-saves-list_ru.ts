<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>BatchWarnings</name>
    <message numerus="yes">
        <source>%n file(s) outside %1: Play Days %2. Set the start date on the Reloads page.</source>
        <translation>
            <numerusform>%n файл датирован вне турнира (%1): его Play Days = %2. Укажите дату начала турнира на странице Reloads.</numerusform>
            <numerusform>%n файла датированы вне турнира (%1): их Play Days = %2. Укажите дату начала турнира на странице Reloads.</numerusform>
            <numerusform>%n файлов датированы вне турнира (%1): их Play Days = %2. Укажите дату начала турнира на странице Reloads.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) beyond the %1th left out. Load them as another batch.</source>
        <translation>
            <numerusform>%n файл сверх %1 не загружен. Загрузите его отдельным набором.</numerusform>
            <numerusform>%n файла сверх %1 не загружены. Загрузите их отдельным набором.</numerusform>
            <numerusform>%n файлов сверх %1 не загружены. Загрузите их отдельным набором.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> and %n more</source>
        <translation>
            <numerusform> и ещё %n</numerusform>
            <numerusform> и ещё %n</numerusform>
            <numerusform> и ещё %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) skipped as no saves of the game: %1. Leave them out of the batch.</source>
        <translation>
            <numerusform>%n файл пропущен — это не сохранение игры: %1. Не включайте его в набор.</numerusform>
            <numerusform>%n файла пропущены — это не сохранения игры: %1. Не включайте их в набор.</numerusform>
            <numerusform>%n файлов пропущены — это не сохранения игры: %1. Не включайте их в набор.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) skipped as damaged: %1. Ask for new copies and load them again.</source>
        <translation>
            <numerusform>%n файл пропущен как повреждённый: %1. Попросите новую копию и загрузите её снова.</numerusform>
            <numerusform>%n файла пропущены как повреждённые: %1. Попросите новые копии и загрузите их снова.</numerusform>
            <numerusform>%n файлов пропущены как повреждённые: %1. Попросите новые копии и загрузите их снова.</numerusform>
        </translation>
    </message>
    <message>
        <source>the %1-turn speed</source>
        <translation>скорость на %1 ходов</translation>
    </message>
    <message>
        <source>speed %1</source>
        <translation>скорость %1</translation>
    </message>
    <message numerus="yes">
        <source>The Ladder maxima come from %1 (%2, map %3, end turn %4); %n file(s) played otherwise. Load each kind of game as a batch of its own, or set the maxima on the Ladder page.</source>
        <translation>
            <numerusform>Максимумы Ладдера взяты из %1 (%2, карта %3, последний ход %4); %n файл сыгран с другими параметрами. Загружайте игры каждого вида отдельным набором или задайте максимумы на странице Ladder.</numerusform>
            <numerusform>Максимумы Ладдера взяты из %1 (%2, карта %3, последний ход %4); %n файла сыграны с другими параметрами. Загружайте игры каждого вида отдельным набором или задайте максимумы на странице Ladder.</numerusform>
            <numerusform>Максимумы Ладдера взяты из %1 (%2, карта %3, последний ход %4); %n файлов сыграны с другими параметрами. Загружайте игры каждого вида отдельным набором или задайте максимумы на странице Ladder.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n locked save(s) not ranked: %1. A locked save shows no numbers; ask for an unlocked copy.</source>
        <translation>
            <numerusform>%n закрытое сохранение без места: %1. В закрытом сохранении не видно чисел; попросите открытую копию.</numerusform>
            <numerusform>%n закрытых сохранения без места: %1. В закрытом сохранении не видно чисел; попросите открытую копию.</numerusform>
            <numerusform>%n закрытых сохранений без места: %1. В закрытом сохранении не видно чисел; попросите открытую копию.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is left out of the standings: %2. Undo leaving out (Edit menu) takes it back.</source>
        <translation>%1 исключён из итогов: %2. «Отменить исключение» (меню «Правка») возвращает его.</translation>
    </message>
</context>
<context>
    <name>Damage</name>
    <message>
        <source>the copy is incomplete: the file ends before the saved game does, as when a download or a copy stops early. Ask the player to send the save again.</source>
        <translation>копия неполная: файл кончается раньше сохранённой игры, как бывает, когда загрузка или копирование обрывается. Попросите игрока прислать сохранение ещё раз.</translation>
    </message>
    <message>
        <source>the copy is damaged: the saved game in it does not read. Ask the player for a new copy of the save; if a new copy fails the same way, the save itself is damaged and the tournament&apos;s rules decide.</source>
        <translation>копия повреждена: сохранённая игра в ней не читается. Попросите у игрока новую копию сохранения; если и новая копия не читается, повреждено само сохранение, и решают правила турнира.</translation>
    </message>
    <message>
        <source>the file is far larger than any save of the game. Check that the player sent the right file.</source>
        <translation>файл намного больше любого сохранения игры. Проверьте, тот ли файл прислал игрок.</translation>
    </message>
    <message>
        <source>In detail: %1</source>
        <translation>Подробно: %1</translation>
    </message>
</context>
<context>
    <name>Duplicates</name>
    <message>
        <source>%1 and %2 are the same save: leave one of them out of the standings.</source>
        <translation>%1 и %2 — одно и то же сохранение: исключите одно из них из итогов.</translation>
    </message>
    <message>
        <source>%1 and %2 are saves of one game: leave out the one that does not count.</source>
        <translation>%1 и %2 — сохранения одной игры: исключите то, которое не засчитывается.</translation>
    </message>
    <message>
        <source>%1 and %2 both come from the player %3: leave out the one that does not count.</source>
        <translation>%1 и %2 прислал один игрок, %3: исключите то, которое не засчитывается.</translation>
    </message>
</context>
<context>
    <name>Explanations</name>
    <message>
        <source>The audit cannot run: %1.</source>
        <translation>Проверка перезагрузок невозможна: %1.</translation>
    </message>
    <message>
        <source>Reloads: %1 - %2 = %3</source>
        <translation>Перезагрузки: %1 − %2 = %3</translation>
    </message>
    <message numerus="yes">
        <source>%n session(s)</source>
        <translation>
            <numerusform>%n сессия</numerusform>
            <numerusform>%n сессии</numerusform>
            <numerusform>%n сессий</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n presession(s)</source>
        <translation>
            <numerusform>%n пресессия</numerusform>
            <numerusform>%n пресессии</numerusform>
            <numerusform>%n пресессий</numerusform>
        </translation>
    </message>
    <message>
        <source> (never below 0)</source>
        <translation> (не меньше 0)</translation>
    </message>
    <message>
        <source>
Play Days: %1</source>
        <translation>
Дни игры (Play Days): %1</translation>
    </message>
    <message>
        <source> (the file is dated outside the tournament&apos;s %1 days from %2)</source>
        <translation> (файл датирован вне %1 дней турнира, начиная с %2)</translation>
    </message>
    <message>
        <source>
Allowance by days: %1 x %2 = %3</source>
        <translation>
Допуск по дням: %1 × %2 = %3</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n день</numerusform>
            <numerusform>%n дня</numerusform>
            <numerusform>%n дней</numerusform>
        </translation>
    </message>
    <message>
        <source>
Allowance by time: %1 / %2 min = %3</source>
        <translation>
Допуск по времени: %1 / %2 мин = %3</translation>
    </message>
    <message>
        <source>
Max Reloads: no play time, so by days alone: %1</source>
        <translation>
Max Reloads: времени игры нет, поэтому только по дням: %1</translation>
    </message>
    <message>
        <source>
Max Reloads: the smaller is 0, counted as 1</source>
        <translation>
Max Reloads: меньший допуск равен 0, считается 1</translation>
    </message>
    <message>
        <source>
Max Reloads: the smaller, %1</source>
        <translation>
Max Reloads: меньший из допусков, %1</translation>
    </message>
    <message>
        <source>, rounded %1</source>
        <translation>, после округления %1</translation>
    </message>
    <message>
        <source>
Fair below %1 reloads, Average below %2, Cheat from %2</source>
        <translation>
Fair (честно) — меньше %1 перезагрузок, Average (на грани) — меньше %2, Cheat (нечестно) — от %2</translation>
    </message>
    <message>
        <source>
No session recorded: %1 whatever the allowance</source>
        <translation>
Ни одной сессии не записано: %1 при любом допуске</translation>
    </message>
    <message>
        <source>
No reload: %1 whatever the allowance</source>
        <translation>
Ни одной перезагрузки: %1 при любом допуске</translation>
    </message>
    <message numerus="yes">
        <source>%n reload(s)</source>
        <translation>
            <numerusform>%n перезагрузка</numerusform>
            <numerusform>%n перезагрузки</numerusform>
            <numerusform>%n перезагрузок</numerusform>
        </translation>
    </message>
    <message>
        <source>The Ladder score cannot be computed: %1.</source>
        <translation>Очки Ладдера не вычисляются: %1.</translation>
    </message>
    <message>
        <source>%1, no target</source>
        <translation>%1, цель не задана</translation>
    </message>
    <message>
        <source> (maximum %1 at turn %2 of %3)
</source>
        <translation> (максимум %1 на ходу %2 из %3)
</translation>
    </message>
    <message>
        <source>Result: %1
</source>
        <translation>Сумма (Result): %1
</translation>
    </message>
    <message>
        <source>Bonus: %1 against %2, %3% of %4 = %5
</source>
        <translation>Бонус: %1 против %2, %3% от %4 = %5
</translation>
    </message>
    <message>
        <source>Final: %1</source>
        <translation>Итог (Final): %1</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>Score</source>
        <translation>Счёт</translation>
    </message>
    <message>
        <source>Economy</source>
        <translation>Экономика</translation>
    </message>
    <message>
        <source>Industry</source>
        <translation>Производство</translation>
    </message>
    <message>
        <source>Agriculture</source>
        <translation>Сельское хозяйство</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Мощь</translation>
    </message>
    <message>
        <source>Culture</source>
        <translation>Культура</translation>
    </message>
    <message>
        <source>Science</source>
        <translation>Наука</translation>
    </message>
</context>
<context>
    <name>HtmlPage</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Tournament start date</source>
        <translation>Дата начала турнира</translation>
    </message>
    <message>
        <source>Maximum sessions per day</source>
        <translation>Макс. число сессий в день</translation>
    </message>
    <message>
        <source>Minimum session time (minutes)</source>
        <translation>Мин. время сессии (минут)</translation>
    </message>
    <message>
        <source>Presessions</source>
        <translation>Пресессии</translation>
    </message>
    <message>
        <source>Base level</source>
        <translation>Базовый уровень</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Level bonus (%)</source>
        <translation>Бонус за уровень (%)</translation>
    </message>
    <message>
        <source>Maximum reloads</source>
        <translation>Макс. число перезагрузок</translation>
    </message>
    <message>
        <source>Ladder</source>
        <translation>Ладдер</translation>
    </message>
    <message>
        <source>Factor</source>
        <translation>Коэффициент</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Максимум</translation>
    </message>
    <message>
        <source>Cheat</source>
        <translation>Нечестно</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>На грани</translation>
    </message>
    <message>
        <source>Fair</source>
        <translation>Честно</translation>
    </message>
    <message>
        <source>Standings</source>
        <translation>Турнирная таблица</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Место</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Игрок</translation>
    </message>
    <message>
        <source>Leader, civilization</source>
        <translation>Лидер, цивилизация</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Ход</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>Итог</translation>
    </message>
    <message>
        <source>Of the best</source>
        <translation>От лучшего</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Вердикт</translation>
    </message>
    <message>
        <source>History</source>
        <translation>История</translation>
    </message>
    <message>
        <source>%1 history</source>
        <translation>%1 по ходам</translation>
    </message>
    <message>
        <source>Tournament standings</source>
        <translation>Итоги турнира</translation>
    </message>
    <message>
        <source>Saves: %1. Written %2.</source>
        <translation>Сохранений: %1. Составлено %2.</translation>
    </message>
    <message>
        <source>Base</source>
        <translation>Основное</translation>
    </message>
    <message>
        <source>Reloads</source>
        <translation>Перезагрузки</translation>
    </message>
    <message>
        <source>Additional</source>
        <translation>Дополнительно</translation>
    </message>
    <message>
        <source>Places by Final, the Ladder score. Of the best: the Final as a percentage of the best one. Verdict: from the reload audit.</source>
        <translation>Места — по итоговым очкам Ладдера («Итог»). «От лучшего» — итог в процентах от лучшего. «Вердикт» — по проверке перезагрузок.</translation>
    </message>
    <message>
        <source>Not ranked: locked saves, which show no numbers (ask for an unlocked copy):</source>
        <translation>Без места: закрытые сохранения, в которых не видно чисел (попросите открытую копию):</translation>
    </message>
    <message>
        <source>the load was cancelled</source>
        <translation>загрузка отменена</translation>
    </message>
    <message>
        <source>the load was stopped at a damaged file</source>
        <translation>загрузка остановлена на повреждённом файле</translation>
    </message>
    <message>
        <source>the load ended at an error</source>
        <translation>загрузка прервана ошибкой</translation>
    </message>
    <message>
        <source>Incomplete: %1 of %2 files were loaded (%3). These standings hold only the files loaded.</source>
        <translation>Набор неполный: загружено %1 из %2 файлов (%3). В таблице только загруженные файлы.</translation>
    </message>
    <message>
        <source>Left out (a batch holds at most 100 files):</source>
        <translation>Не загружены (в наборе не больше 100 файлов):</translation>
    </message>
    <message>
        <source>Skipped as damaged:</source>
        <translation>Пропущены как повреждённые:</translation>
    </message>
    <message>
        <source>Left out of the standings</source>
        <translation>Исключены из итогов</translation>
    </message>
</context>
<context>
    <name>ProgramTexts</name>
    <message>
        <source>en</source>
        <comment>the code of this translation&apos;s language</comment>
        <translation>ru</translation>
    </message>
</context>
<context>
    <name>SeasonPage</name>
    <message>
        <source>locked save</source>
        <translation>закрытое сохранение</translation>
    </message>
    <message>
        <source>Round %1: %2</source>
        <translation>Тур %1: %2</translation>
    </message>
    <message>
        <source>Season standings</source>
        <translation>Итоги сезона</translation>
    </message>
    <message>
        <source>Points: the Ladder Final of each round, the best file where a player sent two. Nicks are matched without case or markup.</source>
        <translation>Очки: итог Ladder в каждом туре, лучший файл, если игрок прислал два. Ники сравниваются без учёта регистра и разметки.</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Место</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Игрок</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Всего</translation>
    </message>
    <message>
        <source>Rounds</source>
        <translation>Туров</translation>
    </message>
    <message>
        <source>Verdicts</source>
        <translation>Вердикты</translation>
    </message>
    <message>
        <source>Leader, civilization</source>
        <translation>Лидер, цивилизация</translation>
    </message>
    <message>
        <source>Final</source>
        <translation>Итог</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Вердикт</translation>
    </message>
    <message>
        <source>Not in the standings:</source>
        <translation>Не вошли в итоги:</translation>
    </message>
    <message>
        <source>Submitted again</source>
        <translation>Присланы повторно</translation>
    </message>
    <message>
        <source>Round %1: %2 is the same save as %3 of round %4.</source>
        <translation>Тур %1: %2 — то же сохранение, что %3 из тура %4.</translation>
    </message>
    <message>
        <source>Round %1: %2 is the same game as %3 of round %4.</source>
        <translation>Тур %1: %2 — та же игра, что %3 из тура %4.</translation>
    </message>
    <message>
        <source>Rounds: %1. Players: %2. Written %3.</source>
        <translation>Туров: %1. Игроков: %2. Составлено %3.</translation>
    </message>
    <message>
        <source>Round %1</source>
        <translation>Тур %1</translation>
    </message>
    <message>
        <source>Season</source>
        <translation>Сезон</translation>
    </message>
</context>
<context>
    <name>vsl::BatchBar</name>
    <message>
        <source>Batch state</source>
        <translation>Состояние набора</translation>
    </message>
    <message numerus="yes">
        <source>Loaded %1 of %n file(s): %2</source>
        <translation>
            <numerusform>Загружено %1 из %n файла: %2</numerusform>
            <numerusform>Загружено %1 из %n файлов: %2</numerusform>
            <numerusform>Загружено %1 из %n файлов: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1. The standings hold only these files; load the batch again to complete them.</source>
        <translation>%1. В таблицах только эти файлы; загрузите набор заново, чтобы дополнить их.</translation>
    </message>
</context>
<context>
    <name>vsl::GridCells</name>
    <message>
        <source>locked</source>
        <translation>закрыт</translation>
    </message>
</context>
<context>
    <name>vsl::GuideDialog</name>
    <message>
        <source>The referee&apos;s guide</source>
        <translation>Руководство судьи</translation>
    </message>
</context>
<context>
    <name>vsl::HistoryChart</name>
    <message>
        <source>Turn</source>
        <translation>Ход</translation>
    </message>
    <message>
        <source>Drag a rectangle to zoom in; right-click to zoom out</source>
        <translation>Выделите прямоугольник, чтобы увеличить; правый щелчок — уменьшить</translation>
    </message>
</context>
<context>
    <name>vsl::SeasonDialog</name>
    <message>
        <source>Add This Round to the Season</source>
        <translation>Добавить тур в сезон</translation>
    </message>
    <message>
        <source>Load the round&apos;s saves first.</source>
        <translation>Сначала загрузите сохранения тура.</translation>
    </message>
    <message>
        <source>Title of the round (empty: &quot;Round N&quot;):</source>
        <translation>Название тура (пусто — «Round N»):</translation>
    </message>
    <message>
        <source>Added to %1 as round %2</source>
        <translation>Добавлен в %1 как тур %2</translation>
    </message>
    <message>
        <source>Replace that round with this one?</source>
        <translation>Заменить тот тур этим?</translation>
    </message>
    <message>
        <source>Show the Season</source>
        <translation>Показать сезон</translation>
    </message>
    <message>
        <source>Season archives (*.vsls);;All files (*)</source>
        <translation>Архивы сезона (*.vsls);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Season: %1</source>
        <translation>Сезон: %1</translation>
    </message>
    <message>
        <source>&amp;Join Two Nicks…</source>
        <translation>&amp;Объединить два ника…</translation>
    </message>
    <message>
        <source>&amp;Save as HTML…</source>
        <translation>Сохранить как &amp;HTML…</translation>
    </message>
    <message>
        <source>Join Two Nicks</source>
        <translation>Объединить два ника</translation>
    </message>
    <message>
        <source>The nick to count as another player:</source>
        <translation>Ник, который считать другим игроком:</translation>
    </message>
    <message>
        <source>The player&apos;s nick (the same nick takes a join back):</source>
        <translation>Ник игрока (тот же ник отменяет объединение):</translation>
    </message>
    <message>
        <source>Save the Season Page</source>
        <translation>Сохранить страницу сезона</translation>
    </message>
    <message>
        <source>Web pages (*.html)</source>
        <translation>Веб-страницы (*.html)</translation>
    </message>
</context>
<context>
    <name>vsl::TForm1</name>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>Loading %1</source>
        <translation>Загрузка %1</translation>
    </message>
    <message>
        <source>Loading %1 (%2 of %3)</source>
        <translation>Загрузка %1 (%2 из %3)</translation>
    </message>
    <message>
        <source>Save the results</source>
        <translation>сохранить результаты</translation>
    </message>
    <message>
        <source>Saved the results to %1</source>
        <translation>Результаты сохранены в %1</translation>
    </message>
    <message>
        <source> (turns played, the Turn column of the Reloads page)</source>
        <translation> (сыгранные ходы, столбец Turn страницы Reloads)</translation>
    </message>
    <message>
        <source>Sort by %1%2, %3</source>
        <translation>Сортировка по %1%2, %3</translation>
    </message>
    <message>
        <source>ascending</source>
        <translation>по возрастанию</translation>
    </message>
    <message>
        <source>descending</source>
        <translation>по убыванию</translation>
    </message>
    <message>
        <source>file name</source>
        <translation>имени файла</translation>
    </message>
    <message>
        <source>turn</source>
        <translation>ходу</translation>
    </message>
    <message>
        <source>score</source>
        <translation>счёту</translation>
    </message>
    <message>
        <source>final score</source>
        <translation>итоговому счёту</translation>
    </message>
    <message>
        <source>Ladder final score</source>
        <translation>итогу Ладдера</translation>
    </message>
    <message>
        <source>Tournament start date, day</source>
        <translation>Дата начала турнира, день</translation>
    </message>
    <message>
        <source>Tournament start date, month</source>
        <translation>Дата начала турнира, месяц</translation>
    </message>
    <message>
        <source>Tournament start date, year</source>
        <translation>Дата начала турнира, год</translation>
    </message>
    <message>
        <source>History shown</source>
        <translation>Показатель на графике</translation>
    </message>
    <message>
        <source>%1 grid</source>
        <translation>Таблица %1</translation>
    </message>
    <message>
        <source>Sort by %1</source>
        <translation>Сортировка по %1</translation>
    </message>
    <message>
        <source>Skip this file</source>
        <translation>Пропустить этот файл</translation>
    </message>
    <message>
        <source>Skip all damaged files</source>
        <translation>Пропускать все повреждённые</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Load a batch of saves (Ctrl+O)</source>
        <translation>Загрузить набор сохранений (Ctrl+O)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Write the four grids to a results file (Ctrl+S)</source>
        <translation>Записать четыре таблицы в файл результатов (Ctrl+S)</translation>
    </message>
    <message>
        <source>Reset zoom</source>
        <translation>Сбросить масштаб</translation>
    </message>
    <message>
        <source>Show the whole chart again after zooming in</source>
        <translation>Снова показать весь график после увеличения</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Открыть…</translation>
    </message>
    <message>
        <source>&amp;Save Results…</source>
        <translation>&amp;Сохранить результаты…</translation>
    </message>
    <message>
        <source>Export as &amp;CSV…</source>
        <translation>Экспорт в &amp;CSV…</translation>
    </message>
    <message>
        <source>Export as &amp;HTML…</source>
        <translation>Экспорт в &amp;HTML…</translation>
    </message>
    <message>
        <source>Save chart as &amp;PNG…</source>
        <translation>Сохранить график в &amp;PNG…</translation>
    </message>
    <message>
        <source>Save chart as S&amp;VG…</source>
        <translation>Сохранить график в S&amp;VG…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Настройки</translation>
    </message>
    <message>
        <source>&amp;Open tournament settings…</source>
        <translation>&amp;Открыть настройки турнира…</translation>
    </message>
    <message>
        <source>&amp;Save tournament settings…</source>
        <translation>&amp;Сохранить настройки турнира…</translation>
    </message>
    <message>
        <source>&amp;Restore default settings</source>
        <translation>&amp;Восстановить настройки по умолчанию</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>The referee&apos;s &amp;guide</source>
        <translation>&amp;Руководство судьи</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>О программе %1</translation>
    </message>
    <message>
        <source>%1
version %2

Loads the saved games of a tournament round and lists, scores and audits them.</source>
        <translation>%1
версия %2

Загружает сохранения тура турнира, сводит их в таблицы, подсчитывает очки и проверяет перезагрузки.</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Как в системе</translation>
    </message>
    <message>
        <source>The language changes at the next start.</source>
        <translation>Язык сменится при следующем запуске.</translation>
    </message>
    <message>
        <source>Wrote %1</source>
        <translation>Записан файл %1</translation>
    </message>
    <message>
        <source>Export the results</source>
        <translation>экспортировать результаты</translation>
    </message>
    <message>
        <source>Export as CSV</source>
        <translation>Экспорт в CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Файлы CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export as HTML</source>
        <translation>Экспорт в HTML</translation>
    </message>
    <message>
        <source>Web pages (*.html)</source>
        <translation>Веб-страницы (*.html)</translation>
    </message>
    <message>
        <source>Open tournament settings</source>
        <translation>Открыть настройки турнира</translation>
    </message>
    <message>
        <source>Tournament settings (*.json);;All files (*)</source>
        <translation>Настройки турнира (*.json);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Save tournament settings</source>
        <translation>Сохранить настройки турнира</translation>
    </message>
    <message>
        <source>Tournament settings (*.json)</source>
        <translation>Настройки турнира (*.json)</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Сохранить график</translation>
    </message>
    <message>
        <source>SVG pictures (*.svg)</source>
        <translation>Рисунки SVG (*.svg)</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Рисунки PNG (*.png)</translation>
    </message>
    <message>
        <source>Restore the default settings? Every audit and Ladder setting goes back to the value of a new window, and the maxima are no longer fixed.</source>
        <translation>Восстановить настройки по умолчанию? Все настройки проверки перезагрузок и Ладдера вернутся к значениям нового окна, а максимумы перестанут быть закреплёнными.</translation>
    </message>
    <message>
        <source>Base Level</source>
        <translation>Базовый уровень</translation>
    </message>
    <message>
        <source>Remembered settings that were not valid are back to their defaults: %1</source>
        <translation>Запомненные настройки с недопустимыми значениями возвращены к значениям по умолчанию: %1</translation>
    </message>
    <message>
        <source>the tournament settings file</source>
        <translation>настроек турнира</translation>
    </message>
    <message>
        <source>The Ladder maxima of %1 are fixed by %2: every load keeps them. Restore the default settings to let each batch set them again.</source>
        <translation>Максимумы Ладдера (%1) закреплены файлом %2: каждая загрузка их сохраняет. Восстановите настройки по умолчанию, чтобы каждый набор снова задавал их сам.</translation>
    </message>
    <message>
        <source>The settings remembered from the last run differ from the defaults: %1. Restore default settings if this is a new tournament.</source>
        <translation>Настройки, запомненные с прошлого запуска, отличаются от настроек по умолчанию: %1. Если это новый турнир, восстановите настройки по умолчанию.</translation>
    </message>
    <message>
        <source>%1 (day)</source>
        <translation>%1 (день)</translation>
    </message>
    <message>
        <source>%1 (month)</source>
        <translation>%1 (месяц)</translation>
    </message>
    <message>
        <source>%1 (year)</source>
        <translation>%1 (год)</translation>
    </message>
    <message>
        <source>%1 %2 (default %3)</source>
        <translation>%1 %2 (по умолчанию %3)</translation>
    </message>
    <message>
        <source>Base Level %1 (default %2)</source>
        <translation>Базовый уровень %1 (по умолчанию %2)</translation>
    </message>
    <message>
        <source>the load was cancelled</source>
        <translation>загрузка отменена</translation>
    </message>
    <message>
        <source>the load was stopped at a damaged file</source>
        <translation>загрузка остановлена на повреждённом файле</translation>
    </message>
    <message>
        <source>the load ended at an error</source>
        <translation>загрузка прервана ошибкой</translation>
    </message>
    <message>
        <source>The batch is incomplete. %1.

%2 of these files anyway?</source>
        <translation>Набор загружен не полностью. %1.

Всё равно %2 по этим файлам?</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n файл</numerusform>
            <numerusform>%n файла</numerusform>
            <numerusform>%n файлов</numerusform>
        </translation>
    </message>
    <message>
        <source>, incomplete</source>
        <translation>, не полностью</translation>
    </message>
    <message>
        <source> (setting &quot;%1&quot;)</source>
        <translation> (настройка «%1»)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>Save the chart</source>
        <translation>сохранить график</translation>
    </message>
    <message>
        <source>Incomplete: %1</source>
        <translation>Набор неполный: %1</translation>
    </message>
    <message numerus="yes">
        <source>Incomplete: %n file(s) left out or skipped</source>
        <translation>
            <numerusform>Набор неполный: %n файл не загружен или пропущен</numerusform>
            <numerusform>Набор неполный: %n файла не загружены или пропущены</numerusform>
            <numerusform>Набор неполный: %n файлов не загружены или пропущены</numerusform>
        </translation>
    </message>
    <message>
        <source>Free software: you may pass it on and change it under the GNU General Public License, version 3 or any later version. It comes with no warranty.</source>
        <translation>Свободная программа: её можно передавать другим и изменять на условиях Стандартной общественной лицензии GNU версии 3 или любой более поздней версии. Она поставляется без каких-либо гарантий.</translation>
    </message>
    <message>
        <source>The settings store %1 is not a regular file: nothing is remembered in this run</source>
        <translation>Хранилище настроек %1 — не обычный файл: в этом запуске ничего не запоминается</translation>
    </message>
    <message>
        <source>Season archives (*.vsls)</source>
        <translation>Архивы сезона (*.vsls)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Add This Round to the S&amp;eason…</source>
        <translation>Добавить тур в се&amp;зон…</translation>
    </message>
    <message>
        <source>Show the Season…</source>
        <translation>Показать сезон…</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>Open &amp;folder…</source>
        <translation>Открыть &amp;папку…</translation>
    </message>
    <message>
        <source>&amp;Undo leaving out</source>
        <translation>&amp;Отменить исключение</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Тур</translation>
    </message>
    <message>
        <source>the round&apos;s title, for the page and the chart pictures</source>
        <translation>название тура для страницы и картинок графика</translation>
    </message>
    <message>
        <source>Leave out of the standings…</source>
        <translation>Исключить из итогов…</translation>
    </message>
    <message>
        <source>Leave out of the standings</source>
        <translation>Исключение из итогов</translation>
    </message>
    <message>
        <source>Why is %1 left out of the standings? For example &quot;Cheat: reloads&quot;.</source>
        <translation>Почему %1 исключается из итогов? Например, «Cheat: reloads».</translation>
    </message>
</context>
<context>
    <name>vsl::WarningsPanel</name>
    <message>
        <source>Warnings</source>
        <translation>Предупреждения</translation>
    </message>
    <message>
        <source>Restore default settings</source>
        <translation>Восстановить настройки по умолчанию</translation>
    </message>
</context>
</TS>
