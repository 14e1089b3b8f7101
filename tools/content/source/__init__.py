"""The compact source of the shipped content: balance, fighters, campaign, texts."""
