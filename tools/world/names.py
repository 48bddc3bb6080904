"""Name parts per language region.

Given names are ordinary given names of each region. Family names are never
taken from a list of real ones: they are put together from an invented root
and an ending typical of the region, so a full name comes out plausible for
the nationality without copying anybody. `make_name` also rejects anything
whose digest is in avoid.py.

Keys of a region:
  gm / gf      given names, men / women (women optional: such a region is
               used for the men's tables only)
  roots, ends  family name = root + end
  pre          optional particles placed before the family name, with `pre_p`
  double       chance of two family names
  mono         chance (men) of a single-word name; `nick` = (roots, ends) for
               invented nicknames, otherwise a given name or family name alone
  fem          how a family name changes for a woman (see _feminine)
  order        "family_first" for regions that write the family name first
"""

REGIONS = {
    "en": {
        "gm": ["Jack", "Harry", "Oliver", "George", "Charlie", "Thomas", "James", "William", "Joe",
               "Callum", "Liam", "Ryan", "Kieran", "Jordan", "Lewis", "Josh", "Ben", "Sam", "Dan",
               "Tom", "Alfie", "Archie", "Freddie", "Owen", "Ethan", "Mason", "Tyler", "Connor",
               "Nathan", "Adam", "Luke", "Jamie", "Reece", "Kyle", "Aaron", "Ashley", "Elliot",
               "Finley", "Rhys", "Toby", "Max", "Louis", "Harvey", "Leon", "Matty", "Dominic",
               "Jake", "Oscar", "Rory", "Declan", "Bradley", "Scott", "Marcus", "Curtis", "Jonjo"],
        "gf": ["Ellie", "Jess", "Lucy", "Sophie", "Katie", "Chloe", "Hannah", "Lauren", "Amy",
               "Beth", "Grace", "Freya", "Millie", "Georgia", "Abbie", "Niamh", "Keira", "Jade",
               "Rachel", "Laura", "Megan", "Emily", "Poppy", "Isla", "Holly", "Zoe", "Maya",
               "Lotte", "Carly", "Esme", "Alex", "Jordan", "Rosie", "Aimee", "Demi", "Tara"],
        "roots": ["Ash", "Brad", "Cran", "Dal", "Eld", "Fen", "Hal", "Kel", "Lang", "Mor", "Pem",
                  "Rad", "Stan", "Thorn", "Wes", "Whit", "Brook", "Cal", "Hart", "Lock", "Nor",
                  "Sel", "Tal", "Wick", "Bram", "Cot", "Gil", "Hob", "Kirk", "Lid", "Mar", "Pen",
                  "Rush", "Sax", "Tib", "Wyn", "Bex", "Cob", "Dun", "Elm", "Farn", "Grim", "Hux",
                  "Ings", "Ket", "Lum", "Mab", "Ock", "Pud", "Quin", "Rams", "Shel", "Tw", "Ux"],
        "ends": ["ford", "ley", "ton", "well", "by", "wood", "ham", "field", "shaw", "more",
                 "worth", "ridge", "cott", "don", "er", "ings", "land", "wick", "combe",
                 "stone", "brook", "low", "bury", "ell", "ington", "ridge", "hurst", "den",
                 "lake", "mere", "wright", "ett", "ock", "ard", "ing"],
    },
    "sc": {  # Scottish and Irish flavour
        "gm": ["Callum", "Euan", "Fraser", "Ross", "Craig", "Lewis", "Ryan", "Kieran", "Scott",
               "Jamie", "Stuart", "Lachlan", "Ruaridh", "Calum", "Greig", "Connor", "Declan",
               "Cian", "Oisín", "Seán", "Darragh", "Eoin", "Padraig", "Ronan", "Niall", "Shane",
               "Conor", "Aidan", "Cormac", "Fionn", "Kyle", "Blair", "Murray", "Grant", "Dylan"],
        "gf": ["Caitlin", "Erin", "Kirsty", "Eilidh", "Rachel", "Fiona", "Isla", "Niamh",
               "Aoife", "Siobhán", "Ciara", "Orla", "Clodagh", "Roisín", "Emma", "Lizzie",
               "Shannon", "Megan", "Abi", "Sinead", "Kerry", "Nicola", "Morven", "Sorcha"],
        "roots": ["Mac", "Mc", "O'"],
        "ends": [],
        "sur": [  # second part after Mac / Mc / O'
            "Alder", "Braith", "Coran", "Dallan", "Farran", "Gorran", "Ilvane", "Kellan",
            "Larrig", "Morran", "Niven", "Quarrie", "Ruthan", "Sorley", "Tavish", "Urran",
            "Veigh", "Whirran", "Caskie", "Dowall", "Gurnan", "Keown", "Lennag", "Phairn",
            "Braddan", "Callow", "Dermody", "Fennell", "Garvan", "Hallran", "Kinnock", "Lorcan",
            "Mellan", "Nevin", "Rafferan", "Scanlan", "Tiernan", "Cullane", "Dwyre", "Flannag"],
        "sur_ends": ["ach", "ie", "an", "ey", "ock", "ton", "ray", "ane", "ish", "ell"],
        "sur_roots": ["Bal", "Craw", "Dun", "Fal", "Glen", "Kil", "Loch", "Mor", "Strath",
                      "Tor", "Inver", "Ard", "Bran", "Carr", "Drum", "Ken", "Lis", "Rath"],
    },
    "wal": {
        "gm": ["Rhys", "Gareth", "Dafydd", "Iwan", "Aled", "Owain", "Gethin", "Emyr", "Huw",
               "Ieuan", "Tomos", "Rhodri", "Cai", "Osian", "Ellis", "Brennan", "Dylan", "Harry",
               "Joe", "Wes", "Ethan", "Sion", "Morgan", "Jac"],
        "gf": ["Angharad", "Cerys", "Ffion", "Gwen", "Seren", "Nia", "Carys", "Elin", "Lowri",
               "Manon", "Sian", "Catrin", "Megan", "Hayley", "Jess", "Rhiannon", "Tesni"],
        "roots": ["Pryd", "Llew", "Gwyn", "Rhyd", "Tref", "Pen", "Bryn", "Caer", "Maes", "Aber",
                  "Llan", "Cwm", "Glyn", "Nant", "Tal", "Ystr"],
        "ends": ["ellyn", "ydd", "wen", "afon", "ore", "alw", "arn", "ith", "on", "yn", "es",
                 "ant", "ogan", "olyn", "ery"],
    },
    "es": {
        "gm": ["Alejandro", "Sergio", "Pablo", "Javier", "Daniel", "Adrián", "Álvaro", "Diego",
               "Iván", "Rubén", "Raúl", "Jorge", "Marcos", "Carlos", "Hugo", "Íñigo", "Unai",
               "Mikel", "Aitor", "Borja", "Iker", "Óscar", "Víctor", "Nacho", "Álex", "Martín",
               "Gonzalo", "Andrés", "Mario", "Jaime", "Rodrigo", "Fran", "Santi", "Asier",
               "Ander", "Julen", "Joan", "Jordi", "Pau", "Marc", "Oriol", "Gerard", "Aleix",
               "Ismael", "Samuel", "Nicolás", "Tomás", "Mateo", "Lucas", "Hernán", "Juanma",
               "Manu", "Dani", "Chema", "Quique", "Toni", "Rafa", "Miguel Ángel", "José Luis"],
        "gf": ["Lucía", "María", "Paula", "Laura", "Marta", "Irene", "Alba", "Claudia", "Andrea",
               "Nerea", "Ainhoa", "Leire", "Olga", "Silvia", "Patri", "Esther", "Carla", "Sara",
               "Ona", "Mariona", "Maite", "Itziar", "Amaiur", "Rocío", "Eva", "Inés", "Julia",
               "Noelia", "Cristina", "Raquel", "Bárbara", "Vicky", "Lola", "Celia", "Teresa"],
        "roots": ["Alar", "Bel", "Cas", "Dor", "Esc", "Gal", "Ler", "Mend", "Nav", "Ort", "Pal",
                  "Quir", "Rod", "Sal", "Tor", "Val", "Zam", "Ibar", "Carr", "Arr", "Olm", "Sep",
                  "Mont", "Cabr", "Llor", "Peñ", "Muñ", "Berr", "Cerv", "Fuent", "Garr", "Hin",
                  "Lozan", "Marg", "Ocañ", "Prad", "Rebol", "Seg", "Urd", "Vaq", "Yag", "Zub",
                  "Elor", "Goic", "Iraz", "Ezp", "Amor", "Bust", "Calat", "Dueñ", "Esp", "Vill"],
        "ends": ["ález", "ero", "ado", "illo", "eda", "ano", "uela", "ón", "era", "ínez", "ales",
                 "ejo", "iño", "ueta", "anza", "arro", "edo", "ola", "ura", "aga", "oza", "ibar",
                 "uriaga", "abal", "uñez", "ías", "ena", "ares", "ondo", "ería", "illa", "ávez"],
        "double": 0.06,
        "mono": 0.04,
    },
    "la": {  # Latin American Spanish
        "gm": ["Matías", "Santiago", "Nicolás", "Facundo", "Lucas", "Agustín", "Franco",
               "Gonzalo", "Joaquín", "Maximiliano", "Tomás", "Ezequiel", "Leandro", "Cristian",
               "Brian", "Kevin", "Jonathan", "Emanuel", "Rodrigo", "Germán", "Nahuel",
               "Thiago", "Valentín", "Gastón", "Fabián", "Wilmer", "Yerson", "Jhon", "Duván",
               "Andrés", "Carlos", "Juan Pablo", "Luis", "Édgar", "Héctor", "Jesús", "Rogelio",
               "Alexis", "Erick", "Orbelín", "Uriel", "Josué", "Fernando", "Bryan", "Jefferson",
               "Ángel", "Mauricio", "Nelson", "Washington", "Sebastián", "Ignacio", "Ramiro"],
        "gf": ["Valentina", "Camila", "Daniela", "Sofía", "Florencia", "Agustina", "Yamila",
               "Catalina", "Linda", "Mayra", "Karen", "Jennifer", "Natalia", "Estefanía",
               "Lorena", "Mariana", "Luisa", "Manuela", "Ximena", "Alison", "Gabriela", "Katty",
               "Rocío", "Milagros", "Lizbeth", "Fernanda", "Jaqueline", "Yessica", "Aldana"],
        "roots": ["Alar", "Bel", "Cas", "Dor", "Esc", "Gal", "Ler", "Mend", "Nav", "Ort", "Pal",
                  "Quir", "Rod", "Sal", "Tor", "Val", "Zam", "Carr", "Arr", "Olm", "Sep", "Cabr",
                  "Peñ", "Muñ", "Berr", "Cerv", "Fuent", "Garr", "Lozan", "Prad", "Vaq", "Amor",
                  "Bust", "Quint", "Cuadr", "Maid", "Lugon", "Bonf", "Cuest", "Piat", "Acost",
                  "Villalb", "Sanabr", "Cacer", "Ibarg", "Mosquer", "Chir", "Huam", "Quisp"],
        "ends": ["ález", "ero", "ado", "illo", "eda", "ano", "uela", "ón", "era", "ínez", "ales",
                 "ejo", "iño", "anza", "arro", "edo", "ola", "ura", "oza", "ena", "ares", "ondo",
                 "ilia", "ana", "ía", "ote", "uén", "ino", "eti", "usa", "ayo"],
        "double": 0.03,
        "mono": 0.02,
    },
    "pt": {
        "gm": ["João", "Tiago", "Gonçalo", "Diogo", "Rúben", "André", "Rafael", "Pedro", "Nuno",
               "Ricardo", "Bruno", "Hugo", "Vítor", "Fábio", "Sérgio", "Rui", "Francisco",
               "Henrique", "Afonso", "Duarte", "Martim", "Tomás", "Simão", "Luís", "Miguel",
               "Filipe", "Marco", "Paulo", "Renato", "Nélson", "Válter", "Joel", "Jota"],
        "gf": ["Ana", "Inês", "Beatriz", "Carolina", "Mariana", "Joana", "Catarina", "Sofia",
               "Diana", "Raquel", "Tatiana", "Francisca", "Matilde", "Kika", "Dolores", "Jéssica",
               "Andreia", "Fátima", "Lúcia", "Telma"],
        "roots": ["Bar", "Cam", "Fer", "Gou", "Lou", "Mac", "Mour", "Per", "Quar", "Rib",
                  "Sar", "Teix", "Vasc", "Azev", "Bran", "Cort", "Estev", "Falc", "Guim", "Lob",
                  "Mag", "Nog", "Pinh", "Rebe", "Sous", "Tav", "Vid", "Alv", "Brit", "Coel",
                  "Dorn", "Frag", "Gom", "Lim", "Mend", "Olive", "Palh", "Roch", "Serr", "Trind"],
        "ends": ["eiro", "ães", "ado", "inho", "ão", "ela", "oso", "ares", "edo", "ilha",
                 "ueira", "ença", "ota", "alho", "onça", "ima", "ura", "eta", "ais", "oca",
                 "ães", "ide", "alves", "eira"],
        "pre": ["da", "dos", "de"], "pre_p": 0.06,
        "double": 0.12,
        "mono": 0.05,
    },
    "br": {
        "gm": ["Lucas", "Gabriel", "Matheus", "Gustavo", "Vinícius", "Felipe", "Rafael",
               "Bruno", "Guilherme", "Leonardo", "Diego", "Thiago", "Caio", "Igor", "Éverton",
               "Wesley", "Wendel", "Douglas", "Danilo", "Renan", "Rodrigo", "Luan", "Anderson",
               "Wellington", "Marcos", "Pedro", "João Pedro", "Luiz Henrique", "Paulo Henrique",
               "Kaio", "Yuri", "Ramon", "Murilo", "Claudinei", "Gerson", "Jean", "Kauã", "Talles",
               "Otávio", "Emerson", "Ademir", "Jadson", "Maycon", "Nathan", "Samuel", "Vitinho"],
        "gf": ["Ana", "Bia", "Gabi", "Luana", "Kerolin", "Tamires", "Ludmila", "Adriana",
               "Bruna", "Camila", "Letícia", "Andressa", "Thaís", "Rafaelle", "Jaqueline",
               "Duda", "Geyse", "Érika", "Yasmim", "Lauren", "Mônica", "Aline", "Antônia",
               "Ary", "Angelina", "Fê", "Júlia", "Kathellen", "Lorena", "Priscila"],
        "roots": ["Bar", "Cam", "Fer", "Gou", "Lou", "Mac", "Mour", "Per", "Rib", "Sar",
                  "Teix", "Vasc", "Azev", "Bran", "Cort", "Estev", "Falc", "Guim", "Lob", "Mag",
                  "Nog", "Pinh", "Rebe", "Sous", "Tav", "Vid", "Alv", "Brit", "Coel", "Dorn",
                  "Frag", "Lim", "Mend", "Palh", "Roch", "Serr", "Caval", "Fonsec", "Arauj"],
        "ends": ["eiro", "ães", "ado", "ão", "ela", "oso", "ares", "edo", "ilha", "ueira",
                 "ença", "ota", "alho", "onça", "ima", "ura", "eta", "ais", "ide", "ante",
                 "anti", "ildo", "ino"],
        "double": 0.08,
        "mono": 0.42,
        "nick": (["Tiqu", "Zez", "Bet", "Lul", "Dod", "Gug", "Chic", "Ren", "Wel", "Juc",
                  "Tot", "Nen", "Biz", "Cac", "Dud", "Fof", "Gil", "Jan", "Lel", "Mim", "Nan",
                  "Pip", "Quel", "Ros", "Tit", "Val", "Xand", "Zin", "Ded", "Tonh", "Pet", "Rin"],
                 ["inho", "ão", "a", "ita", "ildo", "elo", "ito", "éu", "ado", "ico", "ola",
                  "isson", "elson", "ane"]),
    },
    "fr": {
        "gm": ["Lucas", "Hugo", "Théo", "Maxime", "Antoine", "Clément", "Quentin", "Romain",
               "Julien", "Baptiste", "Mathis", "Enzo", "Florian", "Benjamin", "Adrien",
               "Valentin", "Alexis", "Jérémy", "Kévin", "Anthony", "Bastien", "Corentin",
               "Dylan", "Jordan", "Loïc", "Mathéo", "Nathan", "Pierre", "Rémi", "Samuel",
               "Thibault", "Yanis", "Gaël", "Jean-Eudes", "Jean-Clair", "Aurélien", "Benoît",
               "Cédric", "Étienne", "Grégoire", "Lenny", "Matthieu", "Noé", "Raphaël", "Léo"],
        "gf": ["Léa", "Chloé", "Camille", "Manon", "Inès", "Clara", "Mathilde", "Pauline",
               "Élise", "Marion", "Laurine", "Margaux", "Océane", "Sakina", "Delphine", "Estelle",
               "Héloïse", "Justine", "Ève", "Grace", "Maëlle", "Perle", "Selma", "Kenza",
               "Viviane", "Lina", "Agathe", "Noémie", "Amel", "Ella", "Charlotte", "Griedge"],
        "roots": ["Ber", "Char", "Dub", "Fav", "Gir", "Lam", "Mar", "Rou", "Tess", "Vall",
                  "Bou", "Cham", "Del", "Four", "Gauth", "Lec", "Mich", "Pel", "Ren", "Sauv",
                  "Bréh", "Cast", "Dur", "Fleur", "Guér", "Lef", "Mor", "Perr", "Riv", "Vern",
                  "Bess", "Chev", "Dum", "Gar", "Jol", "Lar", "Mont", "Poul", "Roy", "Thib"],
        "ends": ["ier", "ard", "ot", "eau", "et", "in", "on", "ault", "ède", "ais", "elle",
                 "ant", "ouze", "al", "oux", "y", "é", "enne", "ès", "ac", "ert", "illon",
                 "ère", "ichon", "ois"],
        "pre": ["Le", "De", "Du"], "pre_p": 0.05,
    },
    "it": {
        "gm": ["Lorenzo", "Alessandro", "Matteo", "Francesco", "Andrea", "Davide", "Simone",
               "Federico", "Luca", "Marco", "Giacomo", "Riccardo", "Stefano", "Nicolò",
               "Tommaso", "Gianluca", "Emanuele", "Fabio", "Daniele", "Pietro", "Mattia",
               "Filippo", "Gabriele", "Alberto", "Cristiano", "Michele", "Salvatore", "Vincenzo",
               "Raffaele", "Giorgio", "Samuele", "Edoardo", "Jacopo", "Manuel", "Antonio"],
        "gf": ["Giulia", "Martina", "Sara", "Chiara", "Francesca", "Valentina", "Elena",
               "Alice", "Arianna", "Benedetta", "Cecilia", "Elisa", "Lucia", "Aurora", "Beatrice",
               "Federica", "Laura", "Manuela", "Michela", "Noemi", "Sofia", "Viola", "Agnese"],
        "roots": ["Bel", "Cald", "Ferr", "Gall", "Lomb", "Mar", "Pell", "Ross", "Sant", "Vill",
                  "Bott", "Cap", "Dell", "Fant", "Giord", "Lucch", "Mazz", "Nard", "Orl", "Piacc",
                  "Riz", "Sorr", "Tagl", "Zan", "Ber", "Castell", "Donat", "Fior", "Grass",
                  "Mancin", "Ner", "Parod", "Rug", "Sacc", "Tom", "Vent", "Amat", "Brun", "Cec"],
        "ends": ["etti", "ini", "ucci", "one", "ello", "ari", "ato", "ano", "esi", "oni",
                 "azzi", "otti", "uzzi", "iero", "elli", "anti", "ese", "olo", "ardi", "ieri"],
        "pre": ["De", "Di", "Lo"], "pre_p": 0.08,
    },
    "de": {
        "gm": ["Lukas", "Leon", "Jonas", "Niklas", "Tim", "Jan", "Felix", "Maximilian",
               "Florian", "Tobias", "Kevin", "Marvin", "Dennis", "Fabian", "Julian", "Moritz",
               "Paul", "Luca", "Nico", "Philipp", "Sebastian", "Benedikt", "Yannick", "Robin",
               "Lennart", "Malte", "Jannik", "Dominik", "Sascha", "Torben", "Mats", "Kai",
               "Jörg", "Björn", "Sören", "Lars", "Henrik", "Ole", "Matthias", "Stefan"],
        "gf": ["Lena", "Laura", "Anna", "Lea", "Sophie", "Johanna", "Sara", "Jule", "Svenja",
               "Marina", "Klara", "Lina", "Merle", "Giulia", "Kathrin", "Hanna", "Nicole",
               "Pauline", "Chantal", "Felicitas", "Almuth", "Sjoeke", "Tabea", "Vivien"],
        "roots": ["Bach", "Brück", "Eich", "Fried", "Grün", "Hoff", "Kessel", "Lind", "Mühl",
                  "Rott", "Schön", "Stein", "Wald", "Weiß", "Zell", "Berg", "Dorn", "Feld",
                  "Gold", "Hag", "Kirch", "Lang", "Mos", "Nuß", "Ober", "Reh", "Sand", "Thal",
                  "Vog", "Wies", "Aich", "Bier", "Döb", "Ess", "Gött", "Hölz", "Kühl", "Löw"],
        "ends": ["mann", "er", "bauer", "hofer", "inger", "meier", "ler", "bach", "berg", "ner",
                 "stedt", "hardt", "ke", "el", "wald", "ow", "mayr", "brand", "huber", "rich",
                 "maier", "feld", "haus", "ling"],
    },
    "nl": {
        "gm": ["Daan", "Sem", "Thijs", "Jesse", "Bram", "Luuk", "Stijn", "Ruben", "Jasper",
               "Joris", "Sven", "Wout", "Niels", "Teun", "Koen", "Bas", "Gijs", "Milan", "Jurriën",
               "Jens", "Siem", "Tijjani", "Quinten", "Rick", "Jorrit", "Mees", "Floris", "Maarten",
               "Pieter", "Thomas", "Sander", "Wesley", "Jeroen", "Kenny", "Lutsharel", "Noa"],
        "gf": ["Lieke", "Sanne", "Femke", "Fleur", "Daniëlle", "Jill", "Lineth", "Kika",
               "Dominique", "Esmee", "Jackie", "Lynn", "Romée", "Victoria", "Wieke", "Sherida",
               "Katja", "Merel", "Anouk", "Renate", "Ilse", "Marit", "Joëlle", "Sisca"],
        "roots": ["Berk", "Dijk", "Hoog", "Kamp", "Meul", "Rijn", "Veen", "Wal", "Bosch",
                  "Gro", "Huis", "Kerk", "Molen", "Steen", "Voort", "Zand", "Brouw", "Eik",
                  "Hul", "Leeuw", "Nieuw", "Schut", "Vlie", "Wit"],
        "ends": ["hout", "man", "stra", "ink", "ema", "ers", "kens", "huis", "enga", "ijk",
                 "sma", "weg", "veld", "boom", "gaard", "horst", "land", "sen", "berg", "es"],
        "pre": ["van", "van der", "van den", "de", "ter", "van de"], "pre_p": 0.28,
    },
    "be_fl": {  # Flemish
        "gm": ["Arne", "Wout", "Jelle", "Pieter", "Ruben", "Thibaut", "Lander", "Senne",
               "Brecht", "Jens", "Hannes", "Siebe", "Maarten", "Kobe", "Dries", "Seppe",
               "Toon", "Yentl", "Mats", "Lowie"],
        "gf": ["Tessa", "Janice", "Elke", "Justine", "Tine", "Marie", "Lore", "Laura",
               "Davinia", "Sari", "Féli", "Kassandra", "Amber", "Hanne"],
        "roots": ["Ver", "Van", "Vande", "Ver", "De"],
        "ends": [],
        "sur": ["haegen", "straeten", "meulen", "cauteren", "poel", "bruggen", "elst",
                "ghinste", "schueren", "mortel", "wijngaerde", "hecke", "kerckhove",
                "steene", "lommel", "dorpe", "velde", "waele", "backe", "molder"],
    },
    "no": {
        "gm": ["Ola", "Kristian", "Sondre", "Magnus", "Eirik", "Jørgen", "Håkon", "Sindre",
               "Fredrik", "Mathias", "Vetle", "Tobias", "Sander", "Aksel", "Ruben", "Torbjørn",
               "Øyvind", "Even", "Kasper", "Morten", "Emil", "Oskar", "Jens Petter", "Asbjørn"],
        "gf": ["Ingrid", "Guro", "Maren", "Tuva", "Frida", "Vilde", "Thea", "Sigrid", "Ida",
               "Kristine", "Elisabeth", "Julie", "Emilie", "Synne", "Andrine", "Solveig"],
        "roots": ["Bjør", "Fjell", "Haug", "Lø", "Møl", "Nord", "Rød", "Strø", "Tveit", "Vik",
                  "Aa", "Berg", "Dahl", "Grø", "Hol", "Kval", "Myr", "Ø", "Sol", "Tor"],
        "ends": ["seth", "nes", "land", "by", "stad", "vik", "heim", "rud", "eng", "dal",
                 "vold", "haug", "sæter", "mo", "lie", "bakken", "gård", "set"],
    },
    "dk": {
        "gm": ["Mads", "Rasmus", "Mikkel", "Jonas", "Andreas", "Christian", "Mathias", "Jesper",
               "Kasper", "Frederik", "Søren", "Anders", "Nikolaj", "Oliver", "Magnus", "Villads",
               "Troels", "Asger", "Jannik", "Jeppe", "Bjørn", "Morten"],
        "gf": ["Sofie", "Signe", "Nadia", "Katrine", "Sanne", "Rikke", "Mathilde", "Pernille",
               "Stine", "Karen", "Amalie", "Emma", "Kathrine", "Janni", "Josefine"],
        "roots": ["Ander", "Bork", "Dam", "Fogh", "Gylden", "Holm", "Krog", "Lund", "Møller",
                  "Nør", "Ravn", "Skov", "Thor", "Vest", "Øster", "Bæk", "Friis", "Kjær",
                  "Lyng", "Mølle"],
        "ends": ["sen", "gaard", "høj", "berg", "bæk", "holt", "strup", "lund", "rup", "toft",
                 "by", "dal", "feldt", "skov", "vig"],
    },
    "se": {
        "gm": ["Erik", "Oscar", "Viktor", "Emil", "Gustav", "Filip", "Anton", "Albin", "Linus",
               "Hampus", "Isak", "Jesper", "Ludvig", "Pontus", "Sebastian", "Joel", "Melker",
               "Samuel", "Jonathan", "Alfons", "Mattias", "Kristoffer", "Björn", "Måns"],
        "gf": ["Elin", "Hanna", "Fridolina", "Amanda", "Johanna", "Kosovare", "Stina",
               "Magdalena", "Nathalie", "Jonna", "Filippa", "Julia", "Linda", "Madelen",
               "Rebecka", "Sofia", "Matilda", "Ebba", "Moa", "Wilma"],
        "roots": ["Berg", "Ek", "Fors", "Hag", "Holm", "Lind", "Ljung", "Sand", "Sjö", "Ström",
                  "Wall", "Åker", "Björk", "Dahl", "Gran", "Hed", "Kvarn", "Norr", "Rosen",
                  "Söder", "Öst", "Älv", "Vik", "Lök"],
        "ends": ["ström", "qvist", "berg", "gren", "lund", "ling", "dahl", "vall", "blad",
                 "sson", "man", "stedt", "by", "mark", "näs", "hed", "åker"],
    },
    "is": {
        "gm": ["Gunnar", "Aron", "Jóhann", "Birkir", "Hörður", "Ragnar", "Sverrir", "Arnór",
               "Hákon", "Ísak", "Andri", "Þórir", "Viðar", "Kári", "Rúnar", "Guðmundur"],
        "gf": ["Sara", "Glódís", "Dagný", "Sveindís", "Hallbera", "Karólína", "Berglind",
               "Ingibjörg", "Guðrún", "Sif", "Áslaug", "Þórdís"],
        "roots": ["Hákonar", "Einars", "Ólafs", "Steins", "Hauks", "Egils", "Helga", "Ásgeirs",
                  "Pálma", "Snorra", "Trausta", "Viðars", "Kára", "Rúnars", "Þorsteins", "Grétars",
                  "Baldurs", "Frosta", "Arnars", "Orra", "Leifs", "Jökuls", "Dags", "Loga",
                  "Hrafns", "Darra", "Ketils", "Sölva"],
        "ends": ["son"],
        "fem": "iceland",
    },
    "fi": {
        "gm": ["Joni", "Teemu", "Lassi", "Jere", "Eetu", "Ville", "Juho", "Riku", "Onni",
               "Aapo", "Topi", "Niko", "Jukka", "Oliver", "Leo", "Veikka", "Tuomas", "Pyry"],
        "gf": ["Tuija", "Linda", "Eveliina", "Natalia", "Emmi", "Adelina", "Oona", "Sanni",
               "Heidi", "Jenna", "Elli", "Anna"],
        "roots": ["Hämä", "Kiv", "Lah", "Mäki", "Nie", "Pel", "Rant", "Saar", "Tuom", "Vir",
                  "Aal", "Hei", "Jär", "Kor", "Laak", "Mus", "Pih", "Sillan", "Väli", "Ylä"],
        "ends": ["läinen", "inen", "nen", "ala", "maa", "ola", "pää", "salo", "niemi", "koski",
                 "vaara", "järvi", "mäki", "aho", "lampi"],
    },
    "pl": {
        "gm": ["Jakub", "Kacper", "Mateusz", "Bartosz", "Kamil", "Łukasz", "Przemysław",
               "Paweł", "Michał", "Krzysztof", "Sebastian", "Damian", "Szymon", "Patryk",
               "Wojciech", "Grzegorz", "Tomasz", "Piotr", "Maciej", "Dawid", "Filip", "Karol",
               "Jarosław", "Adrian", "Konrad", "Oskar", "Bartłomiej", "Marcin"],
        "gf": ["Ewa", "Natalia", "Weronika", "Ewelina", "Kinga", "Agnieszka", "Dominika",
               "Zofia", "Małgorzata", "Paulina", "Aleksandra", "Wiktoria", "Julia", "Katarzyna"],
        "roots": ["Brzę", "Chmiel", "Dąbr", "Gór", "Jabł", "Kowal", "Lis", "Mał", "Nowak",
                  "Pietr", "Szcz", "Wróbl", "Zieliń", "Bielec", "Cieśl", "Grab", "Kołod",
                  "Kraw", "Mich", "Sobcz", "Wiśn", "Żuk", "Pas", "Grzyb", "Kub"],
        "ends": ["owski", "ewski", "icki", "czyk", "ak", "owicz", "ewicz", "iński", "ała",
                 "ek", "ski", "uk", "owiak"],
        "fem": "polish",
    },
    "cz": {
        "gm": ["Tomáš", "Jakub", "Lukáš", "Ondřej", "Jiří", "Petr", "Martin", "Adam", "Vojtěch",
               "Matěj", "David", "Michal", "Jan", "Filip", "Marek", "Patrik", "Dominik", "Štěpán",
               "Milan", "Róbert", "Ľubomír", "Juraj", "Stanislav"],
        "gf": ["Tereza", "Kateřina", "Lucie", "Eva", "Klára", "Barbora", "Andrea", "Veronika",
               "Aneta", "Michaela", "Simona", "Denisa"],
        "roots": ["Dvoř", "Hor", "Krejč", "Navr", "Proch", "Růž", "Svob", "Vesel", "Zem",
                  "Bláh", "Čern", "Hav", "Kouc", "Mare", "Pospí", "Šimk", "Tům", "Vlč", "Hrub",
                  "Kolá", "Novot", "Pok", "Říh", "Stan", "Ždán"],
        "ends": ["ák", "ek", "ka", "ný", "íček", "ec", "il", "ář", "ík", "al", "ovský", "ula",
                 "ouš", "ota"],
        "fem": "czech",
    },
    "yu": {  # Croatian, Serbian, Bosnian, Montenegrin, Slovene
        "gm": ["Luka", "Marko", "Ivan", "Nikola", "Stefan", "Filip", "Dušan", "Mateo", "Ante",
               "Josip", "Bruno", "Mislav", "Domagoj", "Nemanja", "Aleksandar", "Lazar", "Uroš",
               "Miloš", "Andrej", "Edin", "Amar", "Haris", "Ermin", "Tarik", "Žan", "Jaka",
               "Benjamin", "Vanja", "Petar", "Đorđe", "Srđan", "Igor", "Matija", "Borna"],
        "gf": ["Ana", "Iva", "Maja", "Lana", "Petra", "Jelena", "Milica", "Tijana", "Marija",
               "Nina", "Sara", "Amra", "Lejla"],
        "roots": ["Bož", "Čol", "Dragan", "Gvozd", "Jank", "Kovač", "Luk", "Marj", "Nov",
                  "Perk", "Radov", "Stojk", "Tom", "Vuk", "Živk", "Brk", "Đurđ", "Hadž",
                  "Ilij", "Knež", "Mil", "Pavl", "Sav", "Tadij", "Vranj", "Zor", "Begov",
                  "Mujan", "Šar", "Ćos"],
        "ends": ["ić", "ović", "ević", "anović", "inić", "ac", "ak", "ašević", "ičić", "elj",
                 "ar", "in"],
    },
    "al": {  # Albanian, Kosovar
        "gm": ["Arbër", "Ardit", "Besnik", "Dardan", "Elseid", "Ermir", "Florent", "Granit",
               "Ilir", "Kristjan", "Leart", "Milot", "Nedim", "Qazim", "Rey", "Shkëlzen",
               "Valon", "Ylber", "Endri", "Amir", "Arlind", "Vedat", "Fatos", "Berat"],
        "gf": ["Albina", "Besa", "Drita", "Ema", "Fjolla", "Lira", "Qendresa", "Arta"],
        "roots": ["Hys", "Ber", "Kel", "Mus", "Shal", "Dush", "Gash", "Hox", "Krasn", "Lim",
                  "Mal", "Rexh", "Sad", "Zen", "Xhem", "Bajr", "Çel"],
        "ends": ["aj", "ani", "iqi", "ku", "ja", "a", "ollari", "eri", "aku", "iu", "ëri", "ushi"],
    },
    "hu": {
        "gm": ["Dávid", "Bence", "Ádám", "Máté", "Levente", "Dominik", "Zsolt", "Gergő",
               "Balázs", "Roland", "Attila", "Botond", "Kristóf", "Milán", "Barnabás", "Loïc",
               "Péter", "Tamás", "Zoltán", "Ákos"],
        "gf": ["Réka", "Fanni", "Zsanett", "Henrietta", "Anna", "Dóra", "Eszter", "Viktória"],
        "roots": ["Bod", "Csor", "Erdő", "Fűz", "Nyír", "Győr", "Hegy", "Kertes", "Mező", "Szil",
                  "Tölgy", "Vár", "Berk", "Dombo", "Halm", "Kő", "Rét", "Sáros"],
        "ends": ["vári", "házi", "ényi", "falvi", "keresztes", "lányi", "völgyi", "si", "kuti",
                 "hegyi", "szegi", "i"],
    },
    "ro": {
        "gm": ["Andrei", "Alexandru", "Ionuț", "Răzvan", "Florin", "Cristian", "Mihai", "Vlad",
               "Dragoș", "Bogdan", "Darius", "Ianis", "Nicolae", "Ștefan", "Valentin", "Radu",
               "Denis", "Sorin", "Cosmin", "Tudor"],
        "gf": ["Andreea", "Ioana", "Maria", "Cristina", "Laura", "Mihaela", "Ștefania"],
        "roots": ["Pop", "Ion", "Stan", "Dumitr", "Constant", "Munt", "Tănas", "Bălan",
                  "Croit", "Dobr", "Gheorgh", "Luc", "Mare", "Nistor", "Olar", "Preda", "Rus",
                  "Săvul", "Țur", "Vlăd"],
        "ends": ["escu", "eanu", "ache", "oiu", "ău", "ilă", "aru", "ici", "uță", "ean"],
    },
    "bg": {
        "gm": ["Georgi", "Dimitar", "Ivaylo", "Kiril", "Martin", "Nikolay", "Petar", "Radoslav",
               "Stanislav", "Todor", "Valentin", "Yordan", "Zdravko", "Hristo", "Bozhidar"],
        "roots": ["Petr", "Ivan", "Dimitr", "Georgi", "Stoy", "Kostad", "Nikol", "Todor",
                  "Velich", "Zhel", "Marin", "Angel", "Hrist", "Yank", "Bozh"],
        "ends": ["ov", "ev", "inov", "anov", "kov", "chev", "ski"],
        "fem": "russian",
    },
    "ru": {
        "gm": ["Aleksandr", "Dmitri", "Artem", "Maksim", "Ivan", "Nikita", "Kirill", "Egor",
               "Denis", "Roman", "Sergei", "Andrei", "Anton", "Vladislav", "Daniil", "Ilya",
               "Mykola", "Oleksandr", "Vitaliy", "Taras", "Bohdan", "Yevhen", "Ruslan",
               "Artur", "Timur", "Vadim", "Konstantin", "Pavel"],
        "gf": ["Anastasia", "Ekaterina", "Daria", "Olga", "Yana", "Nadezhda", "Kristina"],
        "roots": ["Sokol", "Vorob", "Petr", "Kuzn", "Smirn", "Lebed", "Koval", "Zaits",
                  "Orl", "Bel", "Grom", "Karp", "Medved", "Pavl", "Rybak", "Tarasen", "Shev",
                  "Holub", "Kravch", "Morozen", "Zhuk", "Bondar", "Lysen", "Yarem", "Tkach"],
        "ends": ["ov", "ev", "in", "enko", "chuk", "ets", "sky", "ovich", "yuk", "ikov", "anov"],
        "fem": "russian",
    },
    "ge": {
        "gm": ["Giorgi", "Levan", "Luka", "Otar", "Zuriko", "Saba", "Nika", "Guram", "Davit",
               "Irakli", "Jaba", "Budu", "Anzor", "Tornike"],
        "roots": ["Kvar", "Mikau", "Kash", "Lob", "Tsits", "Chak", "Gog", "Kiteish", "Mam",
                  "Shen", "Beridz", "Dav", "Zivz", "Lor"],
        "ends": ["adze", "shvili", "elia", "ava", "ia", "iani", "eli", "uri"],
    },
    "am": {
        "gm": ["Aram", "Tigran", "Hovhannes", "Narek", "Edgar", "Vahagn", "Artak", "Gevorg",
               "Kamo", "Levon", "Sargis", "Hrayr"],
        "roots": ["Hakob", "Grigor", "Mkrt", "Sarg", "Harut", "Vard", "Zakar", "Abrah",
                  "Galst", "Khach", "Petros", "Ghaz"],
        "ends": ["yan", "ian", "chyan", "atryan", "isyan"],
    },
    "cau": {  # Azerbaijan and Central Asia
        "gm": ["Emin", "Ramil", "Mahir", "Tural", "Eldor", "Jaloliddin", "Otabek", "Abbosbek",
               "Islom", "Sardor", "Bakhtiyor", "Nurlan", "Azamat", "Baurzhan", "Daniyar",
               "Askhat", "Ruslan", "Timur", "Farid", "Kerim"],
        "roots": ["Mammad", "Huseyn", "Aliy", "Ismayil", "Nasir", "Rahim", "Tursun", "Karim",
                  "Sadyk", "Abdull", "Zhumab", "Nurgal", "Bekt", "Yusup"],
        "ends": ["ov", "li", "zade", "ev", "bayev", "ekov", "iyev"],
    },
    "tr": {
        "gm": ["Emre", "Burak", "Cengiz", "Mert", "Kerem", "Ozan", "Yusuf", "Barış", "Çağlar",
               "Ferdi", "Oğuz", "Semih", "Okay", "Abdülkadir", "Umut", "Kaan", "Doğukan",
               "İrfan", "Salih", "Eren", "Zeki", "Enes", "Efecan", "Halil", "Orkun", "Ahmet",
               "Mehmet", "Gökhan", "Tolga", "Uğurcan"],
        "gf": ["Ebru", "Ece", "Elif", "Zeynep", "Gizem", "Büşra", "Derya", "Seda"],
        "roots": ["Ak", "Bay", "Çel", "Dem", "Er", "Gök", "Kara", "Kaya", "Öz", "Şah", "Yıl",
                  "Tun", "Yüc", "Ars", "Bal", "Cin", "Doğ", "Kıl", "Kurt", "Sarı", "Taş",
                  "Uç", "Yaz", "Ağ", "Boz"],
        "ends": ["han", "türk", "soy", "dağ", "oğlu", "can", "er", "ay", "ok", "göz", "ova",
                 "taş", "kaya", "demir", "lı", "çı", "yürek", "el"],
    },
    "gr": {
        "gm": ["Giorgos", "Dimitris", "Kostas", "Nikos", "Vangelis", "Panagiotis", "Christos",
               "Thanasis", "Anastasios", "Manolis", "Lazaros", "Stavros", "Fotis", "Tasos",
               "Andreas", "Pavlos", "Sotiris", "Konstantinos", "Marios", "Petros"],
        "gf": ["Eleni", "Maria", "Katerina", "Sofia", "Georgia", "Anna"],
        "roots": ["Papa", "Kara", "Vasil", "Ioann", "Georgi", "Nikol", "Athan", "Konst",
                  "Dim", "Stav", "Christ", "Manol", "Theod", "Xen", "Lyk", "Mavr", "Tsim",
                  "Zaf", "Spyr", "Kyr"],
        "ends": ["opoulos", "idis", "akis", "iou", "atos", "ellis", "ou", "oglou", "iadis",
                 "anos", "eas"],
        "fem": "greek",
    },
    "il": {
        "gm": ["Eran", "Omer", "Dor", "Tai", "Liel", "Manor", "Oscar", "Yonatan", "Gavriel",
               "Shon", "Dolev", "Eli", "Yarden", "Ido"],
        "roots": ["Ben", "Bar", "Cohan", "Levi", "Shar", "Abar", "Dahn", "Gol", "Yeh", "Zah"],
        "ends": ["on", "ami", "el", "ovich", "ani", "ari", "iel", "ush"],
    },
    "ar_w": {  # Maghreb, French spellings
        "gm": ["Youssef", "Karim", "Hamza", "Amine", "Bilal", "Mehdi", "Nabil", "Rachid",
               "Sofiane", "Walid", "Yacine", "Zakaria", "Adel", "Ayoub", "Ilyes", "Anass",
               "Abdelkader", "Soufiane", "Ismaël", "Achraf", "Houssem", "Aïssa", "Ramy",
               "Said", "Taha", "Oussama", "Younès", "Riad", "Fares", "Haris", "Badr"],
        "gf": ["Ghizlane", "Nouhaila", "Sanaa", "Yasmin", "Rosella", "Fatima", "Imane",
               "Ines", "Lina", "Salma", "Kenza", "Sarah"],
        "roots": ["Bel", "Ben", "Bou", "Zer", "Ham", "Kar", "Tah", "Mans", "Sal", "Nas", "Raf",
                  "Ouah", "Mek", "Lah", "Deb", "Far", "Azz", "Sli", "Cher", "Ghez", "Haj",
                  "Jeb", "Khal", "Med", "Nad", "Taz"],
        "ends": ["ali", "aoui", "ouri", "ani", "idi", "ache", "ari", "oussi", "adi", "ili",
                 "ouki", "imi", "aji", "ane", "ouz", "iri", "ahi", "ati", "ache", "ine"],
        "pre": ["El", "Ben", "Aït"], "pre_p": 0.12,
    },
    "ar_e": {  # Egypt, Gulf, Levant
        "gm": ["Ahmed", "Mohamed", "Omar", "Mahmoud", "Mostafa", "Tarek", "Hossam", "Karim",
               "Salem", "Fahad", "Abdullah", "Sultan", "Nawaf", "Saud", "Ali", "Hassan",
               "Yasser", "Ibrahim", "Khaled", "Majed", "Faisal", "Hamad", "Ayman", "Ziad",
               "Mohannad", "Ammar", "Rami", "Samer", "Bassam"],
        "gf": ["Nour", "Salma", "Farah", "Mariam", "Hala", "Layla"],
        "roots": ["Al-Dos", "Al-Shah", "Al-Ghan", "Al-Buray", "Al-Mal", "Al-Qah", "Al-Har",
                  "Al-Zah", "Ash", "Abd", "El-Sh", "Gaa", "Hega", "Kam", "Mors", "Rag",
                  "Sob", "Tawf", "Wah", "Zak"],
        "ends": ["ari", "ani", "idi", "ouf", "ab", "ed", "ein", "y", "ar", "ous", "eri",
                 "ash", "an"],
    },
    "ir": {
        "gm": ["Ali", "Mehdi", "Saman", "Alireza", "Sardar", "Ehsan", "Milad", "Karim",
               "Morteza", "Omid", "Vahid", "Ramin", "Hossein", "Majid", "Sadegh"],
        "roots": ["Ghod", "Jahan", "Moh", "Taj", "Rez", "Kar", "Nour", "Shoj", "Pour",
                  "Ansar", "Mirz", "Ghol"],
        "ends": ["dousti", "bakhsh", "ammadi", "aei", "ani", "zadeh", "pour", "i", "nejad",
                 "vand", "far"],
    },
    "waf_en": {  # Nigeria, Ghana, Sierra Leone, Liberia, Gambia
        "gm": ["Chukwuemeka", "Oluwaseun", "Tunde", "Emeka", "Kelechi", "Ifeanyi", "Samuel",
               "Victor", "Kwame", "Kofi", "Yaw", "Kwabena", "Ebenezer", "Daniel", "Godwin",
               "Chidera", "Ademola", "Babajide", "Terem", "Raphael", "Joseph", "Ibrahim",
               "Abdul", "Mohammed", "Kwadwo", "Inaki", "Ransford", "Mubarak", "Osman",
               "Alhassan", "Musa", "Ahmed", "Calvin", "Festus", "Olisa", "Tochukwu", "Bright"],
        "gf": ["Asisat", "Rasheedat", "Chiamaka", "Ifeoma", "Onome", "Uchenna", "Halimatu",
               "Evelyn", "Grace", "Princess", "Deborah", "Gifty", "Abena", "Rita", "Ajara"],
        "roots": ["Ade", "Oko", "Nwa", "Olu", "Eze", "Ogu", "Onu", "Ama", "Asa", "Owu",
                  "Boa", "Mensa", "Afri", "Anku", "Kyer", "Tet", "Obi", "Iwo", "Bamid",
                  "Chuk", "Ihe", "Uzo", "Sowa", "Kalu", "Jall"],
        "ends": ["bayo", "yemi", "kunle", "nkwo", "chukwu", "oye", "moah", "su", "fo", "ye",
                 "kwa", "gbe", "ma", "du", "nna", "ola", "pong", "mah", "wu", "ndu", "h",
                 "ila", "lo", "keme"],
    },
    "waf_fr": {  # francophone West and Central Africa
        "gm": ["Moussa", "Ibrahima", "Cheikh", "Mamadou", "Ousmane", "Souleymane",
               "Abdoulaye", "Seydou", "Serge", "Wilfried", "Franck", "Ismaël", "Yves",
               "Lassina", "Karamoko", "Boubacar", "Aliou", "Pape", "Bamba", "Habib", "Idrissa",
               "Jean-Philippe", "Arthur", "Christian", "Steve", "Nicolas", "Junior", "Chancel",
               "Brice", "Jordan", "Fousseni", "Sékou", "Amadou", "Modibo", "Youssouf",
               "Salif", "Malick", "Landry", "Ghislain", "Cédric", "Parfait", "Gaël"],
        "gf": ["Aminata", "Awa", "Fatoumata", "Mariama", "Ajara", "Gabrielle", "Estelle",
               "Nchout", "Raissa", "Christelle", "Ines", "Binta", "Kadiatou", "Salimata"],
        "roots": ["Dia", "Ndo", "Kou", "Sa", "Tou", "Ka", "Fo", "Cou", "Do", "Sy", "Ma",
                  "Ndi", "Gue", "Ba", "Tra", "Sis", "Kei", "Dem", "Bak", "Ngo", "Mbe", "Ebo",
                  "Ngue", "Tcha", "Kab", "Lok", "Mbu"],
        "ends": ["ssé", "rra", "ouré", "yaté", "nté", "gou", "mbaye", "lla", "ké", "faye",
                 "sso", "mba", "lé", "ndé", "ffo", "bila", "ngo", "ko", "ulé", "ra", "ta",
                 "méné", "koro", "nga", "ssi", "ndjo"],
    },
    "eaf": {  # East and Southern Africa
        "gm": ["Themba", "Sipho", "Bongani", "Thabo", "Teboho", "Percy", "Lyle", "Evidence",
               "Khama", "Patson", "Enock", "Fashion", "Knowledge", "Marvelous", "Tino",
               "Michael", "Joseph", "Yves", "Bienvenu", "Abdi", "Dawit", "Gatoch", "Baraka",
               "Juma", "Amani", "Kelvin", "Emmanuel", "Godfrey", "Musa"],
        "gf": ["Thembi", "Refiloe", "Noxolo", "Barbra", "Racheal", "Grace", "Rutendo",
               "Hildah", "Kholosa", "Jermaine", "Linda", "Bambanani"],
        "roots": ["Mok", "Ngc", "Zul", "Dla", "Mth", "Kha", "Mbo", "Chi", "Mwa", "Oti",
                  "Wany", "Kip", "Muso", "Nya", "Bwa", "Tem", "Hab", "Ger"],
        "ends": ["ena", "obo", "wane", "mini", "ethwa", "ango", "mba", "lenga", "ndo", "eno",
                 "ama", "koro", "ngu", "yeni", "ema", "ti", "ssa"],
    },
    "jp": {
        "gm": ["Haruto", "Sota", "Yuto", "Ren", "Kaito", "Riku", "Daiki", "Shota", "Kenta",
               "Takumi", "Yuki", "Hiroki", "Ryota", "Kosuke", "Shun", "Taiga", "Kaoru",
               "Takuma", "Genki", "Ayumu", "Koki", "Daichi", "Wataru", "Yuya", "Hidemasa",
               "Tsukasa", "Shinji", "Junya", "Reo", "Hayao"],
        "gf": ["Yui", "Saki", "Mana", "Hina", "Riko", "Yuka", "Fuka", "Aoba", "Honoka",
               "Moeka", "Risa", "Momoko", "Kiko", "Jun", "Hikaru", "Mina", "Nanami"],
        "roots": ["Kane", "Mori", "Taka", "Yama", "Ishi", "Naka", "Fuji", "Hoshi", "Kawa",
                  "Sugi", "Mizu", "Kita", "Hira", "Kuro", "Matsu", "Ono", "Shira", "Tsuchi",
                  "Uchi", "Yoshi", "Asa", "Kiri", "Sakura", "Tani"],
        "ends": ["mura", "moto", "da", "kawa", "shima", "yama", "saki", "zawa", "hara",
                 "uchi", "oka", "no", "ta", "gawa", "tsu", "be", "sako", "mine", "i"],
    },
    "kr": {
        "gm": ["Min-jae", "Ji-ho", "Seung-woo", "Jun-ho", "Hyun-woo", "Dong-hyun", "Sang-min",
               "Jae-sung", "Kang-hee", "Woo-young", "In-beom", "Gyu-sung", "Tae-hwan",
               "Young-gwon", "Chang-hoon", "Seol-jun", "Jin-su", "Hee-seong", "Do-yun", "Ui-jo"],
        "gf": ["Ji-so", "Min-a", "Ga-eun", "Yu-ri", "Hye-ri", "So-yun", "Young-ju", "Seo-yeon",
               "Ji-hyun", "Da-eun", "Su-bin"],
        "family": ["Kim", "Lee", "Park", "Choi", "Jung", "Kang", "Cho", "Yoon", "Jang", "Lim",
                   "Han", "Oh", "Seo", "Shin", "Kwon", "Hwang", "Ahn", "Song", "Jeon", "Hong",
                   "Yoo", "Ko", "Moon", "Yang", "Bae", "Baek", "Nam", "Um"],
        "order": "family_first",
    },
    "cn": {
        "gm": ["Lei", "Jun", "Hao", "Yang", "Wei", "Tao", "Peng", "Xin", "Bin", "Chao",
               "Zhen", "Yifan", "Zeyu", "Haoran", "Junhao", "Zhiyuan", "Xiaolong", "Jiaqi",
               "Shihao", "Kaiwen", "Tianyi", "Yuhang", "Linpeng", "Mingze"],
        "gf": ["Shanshan", "Lina", "Jiayi", "Xinyue", "Yuxi", "Mengyu", "Ruyi", "Shuang",
               "Yan", "Wenjing", "Lulu", "Tingting"],
        "family": ["Wang", "Li", "Zhang", "Liu", "Chen", "Yang", "Zhao", "Huang", "Zhou", "Wu",
                   "Xu", "Sun", "Ma", "Zhu", "Hu", "Guo", "He", "Gao", "Lin", "Luo", "Zheng",
                   "Liang", "Xie", "Song", "Tang", "Han", "Feng", "Deng", "Cao", "Peng", "Zeng",
                   "Jiang", "Tan", "Pan", "Du", "Yuan", "Cheng"],
        "order": "family_first",
    },
    "sea": {  # Thailand, Vietnam, Indonesia, Malaysia, Philippines
        "gm": ["Somchai", "Chanathip", "Theerathon", "Supachok", "Ekanit", "Witan", "Egy",
               "Asnawi", "Pratama", "Safawi", "Arif", "Faris", "Mark", "Jefferson", "Kevin",
               "Ridwan", "Fachruddin", "Thitiphan", "Weerathep"],
        "roots": ["Song", "Bun", "Chai", "Siri", "Wong", "Pra", "Sula", "Hari", "Ramad",
                  "Nugro", "Ismah", "Kitti", "Phan", "Setia", "Wira"],
        "ends": ["khram", "thong", "sak", "pong", "yanto", "hadi", "wan", "ni", "ditya", "",
                 "ono", "iel", "ar"],
    },
    "vn": {  # family name, middle name, given name
        "gm": ["Văn Hùng", "Văn Thắng", "Đức Toàn", "Minh Phúc", "Quang Long", "Hữu Khoa",
               "Tiến Tài", "Công Huy", "Thành Sơn", "Văn Hậu", "Đình Lâm", "Xuân Dũng",
               "Minh Khôi", "Hoàng Nam", "Tuấn Kiệt", "Đức Chiến", "Văn Quyết", "Thanh Bình"],
        "family": ["Nguyễn", "Trần", "Lê", "Phạm", "Hoàng", "Phan", "Vũ", "Đặng", "Bùi", "Đỗ",
                   "Hồ", "Ngô", "Dương", "Lý"],
        "order": "family_first",
    },
    "sas": {
        "gm": ["Sunil", "Sandesh", "Anirudh", "Lallianzuala", "Sahal", "Gurpreet", "Rahul",
               "Brandon", "Udanta", "Jeakson", "Manvir", "Ashique", "Subhasish", "Imran",
               "Zeeshan", "Otis"],
        "roots": ["Chhet", "Jhing", "Thap", "Sand", "Singh", "Bhe", "Kur", "Pand", "Ra",
                  "Kuma", "Mukh", "Sar"],
        "ends": ["ri", "an", "a", "u", "eke", "ar", "ia", "esh", "oo"],
    },
    "lt": {  # Baltic
        "gm": ["Lukas", "Matas", "Mantas", "Tomas", "Paulius", "Justas", "Gvidas", "Rokas",
               "Kristaps", "Jānis", "Roberts", "Artūrs", "Kaspars", "Edgars", "Rauno",
               "Konstantin", "Henri", "Karol", "Mattias"],
        "roots": ["Jank", "Petr", "Kaz", "Stank", "Vaitk", "Bērz", "Kalniņ", "Ozol",
                  "Liepiņ", "Tamm", "Saar", "Kask", "Põld", "Rebane", "Mägi", "Ūdr"],
        "ends": ["auskas", "aitis", "evičius", "ūnas", "š", "s", "iņš", "ēns", "", "us",
                 "oja", "ste"],
    },
    "eu_sm": {  # small western nations with mixed names (Malta, Cyprus, Andorra ...)
        "gm": ["Jean", "Marc", "Luca", "Joseph", "Andrea", "Matteo", "Nicolas", "Jordi",
               "Kyle", "Teddy", "Zach", "Hugo", "Ivan", "Louis", "Ryan", "Enrico"],
        "roots": ["Borg", "Cami", "Grech", "Zamm", "Farr", "Agius", "Vell", "Muscat",
                  "Sant", "Bon", "Gonz", "Lim", "Alv", "Mart"],
        "ends": ["ugia", "eri", "it", "ello", "ini", "a", "ès", "ó", "i", ""],
    },
    "car": {  # Caribbean English, US and Canada mixes
        "gm": ["Leon", "Andre", "Shamar", "Kasey", "Damion", "Jevani", "Kemar", "Dujuan",
               "Rolando", "Tyrese", "Demarai", "Javain", "Jahmali", "Cory",
               "Bobby", "DeAndre", "Tyler", "Brenden", "Gianluca", "Jordan", "Kellyn", "Paxton",
               "Miles", "Walker", "Cade", "Hunter", "Logan", "Colby", "Jesús", "Efraín"],
        "gf": ["Khadija", "Cheyna", "Jody", "Havana", "Deneisha", "Bunny", "Tiernny",
               "Kayla", "Taylor", "Ashley", "Sydney", "Savannah", "Brianna", "Mackenzie",
               "Crystal", "Kelley", "Naomi", "Alyssa", "Trinity", "Jaelin", "Casey", "Emily",
               "Riley", "Addisyn", "Mallory", "Tierna", "Ashlyn"],
        "roots": ["Bail", "Camp", "Dunc", "Gard", "Hamm", "Lew", "Mill", "Rob", "Thomp",
                  "Wal", "Brow", "Clark", "Dav", "Grant", "Harr", "Knight", "Mor", "Pear",
                  "Rich", "Stew", "Wright", "Bell", "Fost", "Gord", "Jack", "Lind"],
        "ends": ["ey", "ell", "an", "ison", "ings", "er", "ton", "son", "ard", "ock", "ley",
                 "en", "field", "well", "man", "ridge", "ine", "es"],
    },
}


def _feminine(surname, rule):
    if rule == "polish":
        for a, b in (("ski", "ska"), ("cki", "cka"), ("dzki", "dzka"), ("ński", "ńska")):
            if surname.endswith(a):
                return surname[: -len(a)] + b
        return surname
    if rule == "czech":
        if surname.endswith("ský"):
            return surname[:-3] + "ská"
        if surname.endswith("ý"):
            return surname[:-1] + "á"
        if surname.endswith("ek"):
            return surname[:-2] + "ková"
        if surname.endswith("ec"):
            return surname[:-2] + "cová"
        if surname.endswith("a"):
            return surname[:-1] + "ová"
        return surname + "ová"
    if rule == "russian":
        if surname.endswith(("ov", "ev", "in")):
            return surname + "a"
        if surname.endswith("sky"):
            return surname[:-3] + "skaya"
        if surname.endswith("ski"):
            return surname[:-3] + "ska"
        return surname
    if rule == "greek":
        if surname.endswith("os"):
            return surname[:-2] + "ou"
        if surname.endswith("is"):
            return surname[:-2] + "i"
        if surname.endswith("as"):
            return surname[:-2] + "a"
        return surname
    if rule == "iceland":
        if surname.endswith("sson"):
            return surname[:-4] + "sdóttir"
        if surname.endswith("son"):
            return surname[:-3] + "dóttir"
        return surname
    return surname


def _family(rng, reg):
    if "family" in reg:
        return rng.choice(reg["family"])
    if "sur" in reg:
        head = rng.choice(reg["roots"])
        if head in ("Mac", "Mc", "O'") and "sur_roots" in reg and rng.random() < 0.45:
            # a place-like family name without prefix (Dunlarrach style)
            return rng.choice(reg["sur_roots"]) + rng.choice(reg["sur_ends"])
        body = rng.choice(reg["sur"])
        if head in ("Mac", "Mc", "O'", "Ver") or rng.random() < 0.5:
            return head + body
        return head + " " + body.capitalize()
    name = rng.choice(reg["roots"]) + rng.choice(reg["ends"])
    return name[:1].upper() + name[1:]


def _nickname(rng, reg):
    roots, ends = reg["nick"]
    return rng.choice(roots) + rng.choice(ends)


def make_name(rng, region, female, rejected):
    """One full name for a player of `region`; `rejected(name)` is true for a
    name that must not be used (a digest hit or already taken)."""
    reg = REGIONS[region]
    given_list = reg["gf"] if female else reg["gm"]
    for _ in range(500):
        if not female and rng.random() < reg.get("mono", 0.0):
            pick = rng.random()
            if "nick" in reg and pick < 0.55:
                name = _nickname(rng, reg)
            elif pick < 0.8:
                name = rng.choice(given_list).split(" ")[0]
            else:
                name = _family(rng, reg)
        else:
            given = rng.choice(given_list)
            family = _family(rng, reg)
            if rng.random() < reg.get("double", 0.0):
                family = family + " " + _family(rng, reg)
            if rng.random() < reg.get("pre_p", 0.0):
                family = rng.choice(reg["pre"]) + " " + family
            if female and "fem" in reg:
                parts = family.split(" ")
                parts[-1] = _feminine(parts[-1], reg["fem"])
                family = " ".join(parts)
            if reg.get("order") == "family_first":
                name = family + " " + given
            else:
                name = given + " " + family
        if not rejected(name):
            return name
    raise SystemExit("ran out of names for region " + region)
