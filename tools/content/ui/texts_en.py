"""English texts: the base language, read from ui/lang/en.txt. Every key the
game's code asks for, every key the scenes, quests and info lists name."""
from ui import langfile

EN = langfile.read("en")
