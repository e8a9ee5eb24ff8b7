// The bots' names: players' names usual in each country of the bot tool, in their own letters, and general
// nicknames.

#include "pvp/random_add_bot_pvp.hpp"

namespace tv {

// Assigns thirteen lists, 861 names in all. Each assignment replaces what the list held, so a
// second call does not pile up duplicates. Twelve lists pair first names with surnames, and the
// last joins two English words. No list repeats an entry; keep it so when adding one, since a
// repeated name would weigh double in an even pick. The sizes run from 160 in nameUS down to 20 in
// namePolish, so an index must be bounded by the size of the list it is used on. The accented
// names are plain literals, so the file has to stay UTF-8.
void FillBotNames(RandomAddBotPVP& bot) {
    // 160 names from 30 first names and 20 surnames, both walked in step. After each round of 30,
    // one surname is skipped: the first round ends at Madison Walker and the next opens with James
    // Young, not James Hall. Without the skip the walk would be back at James Smith after 60
    // names, the least common multiple of 30 and 20. James gets Smith, Young, Brown, Wright, Davis
    // and Baker, and the sixth round stops at Nancy Davis.
    bot.nameUS = {
        "James Smith",     "Mary Johnson",     "Robert Brown",   "Linda Miller",    "Michael Davis",
        "Susan Wilson",    "William Moore",    "Karen Taylor",   "David Clark",     "Nancy Walker",
        "Joseph Hall",     "Betty Young",      "Thomas Allen",   "Sandra Wright",   "Charles Scott",
        "Ashley Baker",    "Daniel Adams",     "Emily Nelson",   "Matthew Carter",  "Megan Mitchell",
        "Anthony Smith",   "Hannah Johnson",   "Mark Brown",     "Olivia Miller",   "Steven Davis",
        "Grace Wilson",    "Andrew Moore",     "Chloe Taylor",   "Joshua Clark",    "Madison Walker",
        "James Young",     "Mary Allen",       "Robert Wright",  "Linda Scott",     "Michael Baker",
        "Susan Adams",     "William Nelson",   "Karen Carter",   "David Mitchell",  "Nancy Smith",
        "Joseph Johnson",  "Betty Brown",      "Thomas Miller",  "Sandra Davis",    "Charles Wilson",
        "Ashley Moore",    "Daniel Taylor",    "Emily Clark",    "Matthew Walker",  "Megan Hall",
        "Anthony Young",   "Hannah Allen",     "Mark Wright",    "Olivia Scott",    "Steven Baker",
        "Grace Adams",     "Andrew Nelson",    "Chloe Carter",   "Joshua Mitchell", "Madison Smith",
        "James Brown",     "Mary Miller",      "Robert Davis",   "Linda Wilson",    "Michael Moore",
        "Susan Taylor",    "William Clark",    "Karen Walker",   "David Hall",      "Nancy Young",
        "Joseph Allen",    "Betty Wright",     "Thomas Scott",   "Sandra Baker",    "Charles Adams",
        "Ashley Nelson",   "Daniel Carter",    "Emily Mitchell", "Matthew Smith",   "Megan Johnson",
        "Anthony Brown",   "Hannah Miller",    "Mark Davis",     "Olivia Wilson",   "Steven Moore",
        "Grace Taylor",    "Andrew Clark",     "Chloe Walker",   "Joshua Hall",     "Madison Young",
        "James Wright",    "Mary Scott",       "Robert Baker",   "Linda Adams",     "Michael Nelson",
        "Susan Carter",    "William Mitchell", "Karen Smith",    "David Johnson",   "Nancy Brown",
        "Joseph Miller",   "Betty Davis",      "Thomas Wilson",  "Sandra Moore",    "Charles Taylor",
        "Ashley Clark",    "Daniel Walker",    "Emily Hall",     "Matthew Young",   "Megan Allen",
        "Anthony Wright",  "Hannah Scott",     "Mark Baker",     "Olivia Adams",    "Steven Nelson",
        "Grace Carter",    "Andrew Mitchell",  "Chloe Smith",    "Joshua Johnson",  "Madison Brown",
        "James Davis",     "Mary Wilson",      "Robert Moore",   "Linda Taylor",    "Michael Clark",
        "Susan Walker",    "William Hall",     "Karen Young",    "David Allen",     "Nancy Wright",
        "Joseph Scott",    "Betty Baker",      "Thomas Adams",   "Sandra Nelson",   "Charles Carter",
        "Ashley Mitchell", "Daniel Smith",     "Emily Johnson",  "Matthew Brown",   "Megan Miller",
        "Anthony Davis",   "Hannah Wilson",    "Mark Moore",     "Olivia Taylor",   "Steven Clark",
        "Grace Walker",    "Andrew Hall",      "Chloe Young",    "Joshua Allen",    "Madison Wright",
        "James Baker",     "Mary Adams",       "Robert Nelson",  "Linda Carter",    "Michael Mitchell",
        "Susan Smith",     "William Johnson",  "Karen Brown",    "David Miller",    "Nancy Davis",
    };
    // 153 names, family name first. The walk pairs 12 family names with 28 given names and skips
    // one family name after each round of 28, so the second round opens with Phan Minh rather than
    // Hoàng Minh. Without the skip, Nguyễn Minh would return after 84 names. The sixth round ends
    // after 13 names at Trần Quân, so many of the 336 possible pairs are still free for additions.
    bot.nameVN = {
        "Nguyễn Minh", "Trần Lan",   "Lê Hùng",     "Phạm Mai",   "Hoàng Tuấn",   "Phan Hương",   "Vũ Dũng",
        "Đặng Thảo",   "Bùi Khoa",   "Đỗ Linh",     "Hồ Phong",   "Ngô Trang",    "Nguyễn Quân",  "Trần Ngọc",
        "Lê Hải",      "Phạm Vy",    "Hoàng Long",  "Phan Yến",   "Vũ Sơn",       "Đặng Hà",      "Bùi Nam",
        "Đỗ Châu",     "Hồ Bảo",     "Ngô Thư",     "Nguyễn Duy", "Trần Anh",     "Lê Trung",     "Phạm Nhung",
        "Phan Minh",   "Vũ Lan",     "Đặng Hùng",   "Bùi Mai",    "Đỗ Tuấn",      "Hồ Hương",     "Ngô Dũng",
        "Nguyễn Thảo", "Trần Khoa",  "Lê Linh",     "Phạm Phong", "Hoàng Trang",  "Phan Quân",    "Vũ Ngọc",
        "Đặng Hải",    "Bùi Vy",     "Đỗ Long",     "Hồ Yến",     "Ngô Sơn",      "Nguyễn Hà",    "Trần Nam",
        "Lê Châu",     "Phạm Bảo",   "Hoàng Thư",   "Phan Duy",   "Vũ Anh",       "Đặng Trung",   "Bùi Nhung",
        "Hồ Minh",     "Ngô Lan",    "Nguyễn Hùng", "Trần Mai",   "Lê Tuấn",      "Phạm Hương",   "Hoàng Dũng",
        "Phan Thảo",   "Vũ Khoa",    "Đặng Linh",   "Bùi Phong",  "Đỗ Trang",     "Hồ Quân",      "Ngô Ngọc",
        "Nguyễn Hải",  "Trần Vy",    "Lê Long",     "Phạm Yến",   "Hoàng Sơn",    "Phan Hà",      "Vũ Nam",
        "Đặng Châu",   "Bùi Bảo",    "Đỗ Thư",      "Hồ Duy",     "Ngô Anh",      "Nguyễn Trung", "Trần Nhung",
        "Phạm Minh",   "Hoàng Lan",  "Phan Hùng",   "Vũ Mai",     "Đặng Tuấn",    "Bùi Hương",    "Đỗ Dũng",
        "Hồ Thảo",     "Ngô Khoa",   "Nguyễn Linh", "Trần Phong", "Lê Trang",     "Phạm Quân",    "Hoàng Ngọc",
        "Phan Hải",    "Vũ Vy",      "Đặng Long",   "Bùi Yến",    "Đỗ Sơn",       "Hồ Hà",        "Ngô Nam",
        "Nguyễn Châu", "Trần Bảo",   "Lê Thư",      "Phạm Duy",   "Hoàng Anh",    "Phan Trung",   "Vũ Nhung",
        "Bùi Minh",    "Đỗ Lan",     "Hồ Hùng",     "Ngô Mai",    "Nguyễn Tuấn",  "Trần Hương",   "Lê Dũng",
        "Phạm Thảo",   "Hoàng Khoa", "Phan Linh",   "Vũ Phong",   "Đặng Trang",   "Bùi Quân",     "Đỗ Ngọc",
        "Hồ Hải",      "Ngô Vy",     "Nguyễn Long", "Trần Yến",   "Lê Sơn",       "Phạm Hà",      "Hoàng Nam",
        "Phan Châu",   "Vũ Bảo",     "Đặng Thư",    "Bùi Duy",    "Đỗ Anh",       "Hồ Trung",     "Ngô Nhung",
        "Trần Minh",   "Lê Lan",     "Phạm Hùng",   "Hoàng Mai",  "Phan Tuấn",    "Vũ Hương",     "Đặng Dũng",
        "Bùi Thảo",    "Đỗ Khoa",    "Hồ Linh",     "Ngô Phong",  "Nguyễn Trang", "Trần Quân",
    };
    // 60 names from 12 given names and 6 surnames, given name first. Because 12 is a multiple of
    // 6, a plain walk would give Somchai the surname Srisuk in every round. The surnames move on
    // by one each round instead, so Somchai goes through Srisuk, Wongsa, Chaiyaporn, Boonmee and
    // Thongdee. A sixth round, starting at Somchai Saetang, would still be new; a seventh would
    // repeat the first.
    bot.nameTH = {
        "Somchai Srisuk",     "Nattapong Wongsa",     "Siriporn Chaiyaporn", "Kanya Boonmee",
        "Anan Thongdee",      "Pimchanok Saetang",    "Chaiwat Srisuk",      "Malee Wongsa",
        "Prasert Chaiyaporn", "Ratana Boonmee",       "Wichai Thongdee",     "Suda Saetang",
        "Somchai Wongsa",     "Nattapong Chaiyaporn", "Siriporn Boonmee",    "Kanya Thongdee",
        "Anan Saetang",       "Pimchanok Srisuk",     "Chaiwat Wongsa",      "Malee Chaiyaporn",
        "Prasert Boonmee",    "Ratana Thongdee",      "Wichai Saetang",      "Suda Srisuk",
        "Somchai Chaiyaporn", "Nattapong Boonmee",    "Siriporn Thongdee",   "Kanya Saetang",
        "Anan Srisuk",        "Pimchanok Wongsa",     "Chaiwat Chaiyaporn",  "Malee Boonmee",
        "Prasert Thongdee",   "Ratana Saetang",       "Wichai Srisuk",       "Suda Wongsa",
        "Somchai Boonmee",    "Nattapong Thongdee",   "Siriporn Saetang",    "Kanya Srisuk",
        "Anan Wongsa",        "Pimchanok Chaiyaporn", "Chaiwat Boonmee",     "Malee Thongdee",
        "Prasert Saetang",    "Ratana Srisuk",        "Wichai Wongsa",       "Suda Chaiyaporn",
        "Somchai Thongdee",   "Nattapong Saetang",    "Siriporn Srisuk",     "Kanya Wongsa",
        "Anan Chaiyaporn",    "Pimchanok Boonmee",    "Chaiwat Thongdee",    "Malee Saetang",
        "Prasert Srisuk",     "Ratana Wongsa",        "Wichai Chaiyaporn",   "Suda Boonmee",
    };
    // 60 names from 12 first names and 6 surnames, whose form follows the first name: men's and
    // women's names alternate, so Ivan takes Ivanov and Olga takes Petrova. Keep that agreement
    // when adding a pair. Five rounds, each moving the surname by one, take Ivan from Ivanov to
    // Smirnov; the twelve pairs of a sixth, from Ivan Orlov on, are unused.
    bot.nameRu = {
        "Ivan Ivanov",    "Olga Petrova",   "Dmitri Sokolov",  "Anna Volkova",    "Sergei Smirnov",  "Natalia Orlova",
        "Alexei Ivanov",  "Irina Petrova",  "Mikhail Sokolov", "Yelena Volkova",  "Nikolai Smirnov", "Tatiana Orlova",
        "Ivan Petrov",    "Olga Sokolova",  "Dmitri Volkov",   "Anna Smirnova",   "Sergei Orlov",    "Natalia Ivanova",
        "Alexei Petrov",  "Irina Sokolova", "Mikhail Volkov",  "Yelena Smirnova", "Nikolai Orlov",   "Tatiana Ivanova",
        "Ivan Sokolov",   "Olga Volkova",   "Dmitri Smirnov",  "Anna Orlova",     "Sergei Ivanov",   "Natalia Petrova",
        "Alexei Sokolov", "Irina Volkova",  "Mikhail Smirnov", "Yelena Orlova",   "Nikolai Ivanov",  "Tatiana Petrova",
        "Ivan Volkov",    "Olga Smirnova",  "Dmitri Orlov",    "Anna Ivanova",    "Sergei Petrov",   "Natalia Sokolova",
        "Alexei Volkov",  "Irina Smirnova", "Mikhail Orlov",   "Yelena Ivanova",  "Nikolai Petrov",  "Tatiana Sokolova",
        "Ivan Smirnov",   "Olga Orlova",    "Dmitri Ivanov",   "Anna Petrova",    "Sergei Sokolov",  "Natalia Volkova",
        "Alexei Smirnov", "Irina Orlova",   "Mikhail Ivanov",  "Yelena Petrova",  "Nikolai Sokolov", "Tatiana Volkova",
    };
    // 50 names, family name first: each of 5 family names with each of 10 given names exactly
    // once. The set is complete, so another entry needs a new family or given name to stay unique.
    // Haruto shows the rounds: Sato, Suzuki, Takahashi, Tanaka and Watanabe, at entries 0, 10, 20,
    // 30 and 40.
    bot.nameJa = {
        "Sato Haruto",    "Suzuki Yui",       "Takahashi Sota",   "Tanaka Aoi",      "Watanabe Ren",    "Sato Hina",
        "Suzuki Yuto",    "Takahashi Sakura", "Tanaka Riku",      "Watanabe Mei",    "Suzuki Haruto",   "Takahashi Yui",
        "Tanaka Sota",    "Watanabe Aoi",     "Sato Ren",         "Suzuki Hina",     "Takahashi Yuto",  "Tanaka Sakura",
        "Watanabe Riku",  "Sato Mei",         "Takahashi Haruto", "Tanaka Yui",      "Watanabe Sota",   "Sato Aoi",
        "Suzuki Ren",     "Takahashi Hina",   "Tanaka Yuto",      "Watanabe Sakura", "Sato Riku",       "Suzuki Mei",
        "Tanaka Haruto",  "Watanabe Yui",     "Sato Sota",        "Suzuki Aoi",      "Takahashi Ren",   "Tanaka Hina",
        "Watanabe Yuto",  "Sato Sakura",      "Suzuki Riku",      "Takahashi Mei",   "Watanabe Haruto", "Sato Yui",
        "Suzuki Sota",    "Takahashi Aoi",    "Tanaka Ren",       "Watanabe Hina",   "Sato Yuto",       "Suzuki Sakura",
        "Takahashi Riku", "Tanaka Mei",
    };
    // 50 names, family name first, again every pairing of 5 family names with 10 given names. They
    // are spelled without tone marks, so names that differ in Chinese can look the same here;
    // check an addition for uniqueness by its spelling.
    bot.nameZh = {
        "Wang Wei",  "Zhang Fang", "Liu Jun",   "Chen Li",  "Yang Hao",  "Wang Mei",  "Zhang Lei",  "Liu Xiu",
        "Chen Ming", "Yang Yan",   "Zhang Wei", "Liu Fang", "Chen Jun",  "Yang Li",   "Wang Hao",   "Zhang Mei",
        "Liu Lei",   "Chen Xiu",   "Yang Ming", "Wang Yan", "Liu Wei",   "Chen Fang", "Yang Jun",   "Wang Li",
        "Zhang Hao", "Liu Mei",    "Chen Lei",  "Yang Xiu", "Wang Ming", "Zhang Yan", "Chen Wei",   "Yang Fang",
        "Wang Jun",  "Zhang Li",   "Liu Hao",   "Chen Mei", "Yang Lei",  "Wang Xiu",  "Zhang Ming", "Liu Yan",
        "Yang Wei",  "Wang Fang",  "Zhang Jun", "Liu Li",   "Chen Hao",  "Yang Mei",  "Wang Lei",   "Zhang Xiu",
        "Liu Ming",  "Chen Yan",
    };
    // 40 names, all pairings of 8 first names with 5 surnames. From one round to the next a first
    // name moves on by 8 + 1 = 9 surnames, which among 5 is one place back: Luca gets Rossi,
    // Bianchi, Esposito, Ferrari and Russo.
    bot.nameIt = {
        "Luca Rossi",      "Giulia Russo",      "Marco Ferrari",     "Sofia Esposito",  "Matteo Bianchi",
        "Chiara Rossi",    "Andrea Russo",      "Francesca Ferrari", "Luca Bianchi",    "Giulia Rossi",
        "Marco Russo",     "Sofia Ferrari",     "Matteo Esposito",   "Chiara Bianchi",  "Andrea Rossi",
        "Francesca Russo", "Luca Esposito",     "Giulia Bianchi",    "Marco Rossi",     "Sofia Russo",
        "Matteo Ferrari",  "Chiara Esposito",   "Andrea Bianchi",    "Francesca Rossi", "Luca Ferrari",
        "Giulia Esposito", "Marco Bianchi",     "Sofia Rossi",       "Matteo Russo",    "Chiara Ferrari",
        "Andrea Esposito", "Francesca Bianchi", "Luca Russo",        "Giulia Ferrari",  "Marco Esposito",
        "Sofia Bianchi",   "Matteo Rossi",      "Chiara Russo",      "Andrea Ferrari",  "Francesca Esposito",
    };
    // 50 names, all pairings of 10 first names with 5 surnames. First names five places apart
    // share a surname within a round, as João Silva and Larissa Silva do. Without the move by one
    // surname after each ten, entry 10 would be João Silva again instead of João Santos.
    bot.nameBrazil = {
        "João Silva",       "Ana Santos",       "Pedro Oliveira",  "Beatriz Souza",    "Lucas Pereira",
        "Larissa Silva",    "Gabriel Santos",   "Camila Oliveira", "Rafael Souza",     "Juliana Pereira",
        "João Santos",      "Ana Oliveira",     "Pedro Souza",     "Beatriz Pereira",  "Lucas Silva",
        "Larissa Santos",   "Gabriel Oliveira", "Camila Souza",    "Rafael Pereira",   "Juliana Silva",
        "João Oliveira",    "Ana Souza",        "Pedro Pereira",   "Beatriz Silva",    "Lucas Santos",
        "Larissa Oliveira", "Gabriel Souza",    "Camila Pereira",  "Rafael Silva",     "Juliana Santos",
        "João Souza",       "Ana Pereira",      "Pedro Silva",     "Beatriz Santos",   "Lucas Oliveira",
        "Larissa Souza",    "Gabriel Pereira",  "Camila Silva",    "Rafael Santos",    "Juliana Oliveira",
        "João Pereira",     "Ana Silva",        "Pedro Santos",    "Beatriz Oliveira", "Lucas Souza",
        "Larissa Pereira",  "Gabriel Silva",    "Camila Santos",   "Rafael Oliveira",  "Juliana Souza",
    };
    // 40 names, all pairings of 8 first names with 5 surnames, so Jose goes one place back each
    // round: Santos, Garcia, Bautista, Cruz, Reyes. Joy Bautista closes the fifth round, and
    // carrying the walk on would only bring back Jose Santos.
    bot.namePhil = {
        "Jose Santos",    "Maria Reyes",    "Juan Cruz",    "Rosa Bautista",  "Mark Garcia",   "Angel Santos",
        "Paolo Reyes",    "Joy Cruz",       "Jose Garcia",  "Maria Santos",   "Juan Reyes",    "Rosa Cruz",
        "Mark Bautista",  "Angel Garcia",   "Paolo Santos", "Joy Reyes",      "Jose Bautista", "Maria Garcia",
        "Juan Santos",    "Rosa Reyes",     "Mark Cruz",    "Angel Bautista", "Paolo Garcia",  "Joy Santos",
        "Jose Cruz",      "Maria Bautista", "Juan Garcia",  "Rosa Santos",    "Mark Reyes",    "Angel Cruz",
        "Paolo Bautista", "Joy Garcia",     "Jose Reyes",   "Maria Cruz",     "Juan Bautista", "Rosa Garcia",
        "Mark Santos",    "Angel Reyes",    "Paolo Cruz",   "Joy Bautista",
    };
    // 30 names, all pairings of 6 first names with 5 surnames. Here a first name moves two
    // surnames a round, so Louis gets Martin, Dubois, Laurent, Bernard and Moreau; steps of two
    // reach all five because 5 is odd.
    bot.nameFr = {
        "Louis Martin",  "Camille Bernard", "Hugo Dubois",  "Léa Moreau",  "Jules Laurent", "Manon Martin",
        "Louis Dubois",  "Camille Moreau",  "Hugo Laurent", "Léa Martin",  "Jules Bernard", "Manon Dubois",
        "Louis Laurent", "Camille Martin",  "Hugo Bernard", "Léa Dubois",  "Jules Moreau",  "Manon Laurent",
        "Louis Bernard", "Camille Dubois",  "Hugo Moreau",  "Léa Laurent", "Jules Martin",  "Manon Bernard",
        "Louis Moreau",  "Camille Laurent", "Hugo Martin",  "Léa Bernard", "Jules Dubois",  "Manon Moreau",
    };
    // 30 names with the family name first, as is usual in Hungarian; an addition in the other
    // order would stand out. All pairings of 5 family names and 6 given names are used: Bence
    // follows Nagy, Tóth, Horváth, Kovács and Szabó.
    bot.nameHung = {
        "Nagy Bence",    "Kovács Anna",  "Tóth Levente",    "Szabó Réka",   "Horváth Máté", "Nagy Zsófia",
        "Tóth Bence",    "Szabó Anna",   "Horváth Levente", "Nagy Réka",    "Kovács Máté",  "Tóth Zsófia",
        "Horváth Bence", "Nagy Anna",    "Kovács Levente",  "Tóth Réka",    "Szabó Máté",   "Horváth Zsófia",
        "Kovács Bence",  "Tóth Anna",    "Szabó Levente",   "Horváth Réka", "Nagy Máté",    "Kovács Zsófia",
        "Szabó Bence",   "Horváth Anna", "Nagy Levente",    "Kovács Réka",  "Tóth Máté",    "Szabó Zsófia",
    };
    // 20 names, the shortest list: each surname is held for all 4 first names before the next
    // begins. These surnames have one form for men and women, so Jakub and Zofia can share Nowak;
    // one ending in -ski would need -ska for Zofia and Maja.
    bot.namePolish = {
        "Jakub Nowak",      "Zofia Nowak",    "Kacper Nowak",   "Maja Nowak",      "Jakub Wójcik",
        "Zofia Wójcik",     "Kacper Wójcik",  "Maja Wójcik",    "Jakub Kowalczyk", "Zofia Kowalczyk",
        "Kacper Kowalczyk", "Maja Kowalczyk", "Jakub Mazur",    "Zofia Mazur",     "Kacper Mazur",
        "Maja Mazur",       "Jakub Krawczyk", "Zofia Krawczyk", "Kacper Krawczyk", "Maja Krawczyk",
    };
    // 118 one-word nicknames from 16 first words and 15 second words. The second words form three
    // groups of five, such as Wolf, Fist, Knight, Bear and Arrow; a round of 16 first words cycles
    // within one group, and the next round takes the next group. Iron thus gets Wolf, Heart,
    // Shield, then Arrow from the first group again. The eighth round stops after six, at
    // WildHammer, which leaves 122 of the 240 pairings unused.
    bot.nameGen = {
        "IronWolf",      "StormFist",   "ShadowKnight", "SilverBear",  "GoldenArrow", "WildWolf",     "BraveFist",
        "SwiftKnight",   "StoneBear",   "FrostArrow",   "FireWolf",    "ThunderFist", "NightKnight",  "RedBear",
        "BlackArrow",    "LuckyWolf",   "IronHeart",    "StormFang",   "ShadowLion",  "SilverHammer", "GoldenHawk",
        "WildHeart",     "BraveFang",   "SwiftLion",    "StoneHammer", "FrostHawk",   "FireHeart",    "ThunderFang",
        "NightLion",     "RedHammer",   "BlackHawk",    "LuckyHeart",  "IronShield",  "StormCrow",    "ShadowViper",
        "SilverBlade",   "GoldenRider", "WildShield",   "BraveCrow",   "SwiftViper",  "StoneBlade",   "FrostRider",
        "FireShield",    "ThunderCrow", "NightViper",   "RedBlade",    "BlackRider",  "LuckyShield",  "IronArrow",
        "StormWolf",     "ShadowFist",  "SilverKnight", "GoldenBear",  "WildArrow",   "BraveWolf",    "SwiftFist",
        "StoneKnight",   "FrostBear",   "FireArrow",    "ThunderWolf", "NightFist",   "RedKnight",    "BlackBear",
        "LuckyArrow",    "IronHawk",    "StormHeart",   "ShadowFang",  "SilverLion",  "GoldenHammer", "WildHawk",
        "BraveHeart",    "SwiftFang",   "StoneLion",    "FrostHammer", "FireHawk",    "ThunderHeart", "NightFang",
        "RedLion",       "BlackHammer", "LuckyHawk",    "IronRider",   "StormShield", "ShadowCrow",   "SilverViper",
        "GoldenBlade",   "WildRider",   "BraveShield",  "SwiftCrow",   "StoneViper",  "FrostBlade",   "FireRider",
        "ThunderShield", "NightCrow",   "RedViper",     "BlackBlade",  "LuckyRider",  "IronBear",     "StormArrow",
        "ShadowWolf",    "SilverFist",  "GoldenKnight", "WildBear",    "BraveArrow",  "SwiftWolf",    "StoneFist",
        "FrostKnight",   "FireBear",    "ThunderArrow", "NightWolf",   "RedFist",     "BlackKnight",  "LuckyBear",
        "IronHammer",    "StormHawk",   "ShadowHeart",  "SilverFang",  "GoldenLion",  "WildHammer",
    };
}

}  // namespace tv
