"""Emoticons: the pictures of the chat's emoticon grid and of the tables'
chat bubbles (ico_emo_1 .. ico_emo_20; shell/ChatRules.h reads the code from
the name), drawn from Noto Color Emoji.
"""

from __future__ import annotations

from catalogue import family
from kit import Canvas, inset

# In the grid's order: faces first, then hands and a heart.
EMOTICONS = ["😀", "😂", "😍", "😎", "😘", "😜", "😇", "🤑", "🤔", "😴",
             "😢", "😭", "😡", "😱", "😤", "🥳", "👍", "👏", "🙏", "❤"]


@family([f"ico_emo_{n}" for n in range(1, len(EMOTICONS) + 1)], 96, 96)
def emoticon(c: Canvas, index: int) -> None:
    c.emoji(inset(c.box, 4), EMOTICONS[index])
