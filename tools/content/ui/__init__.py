"""Source data of the game's screens, texts and progression tables."""
