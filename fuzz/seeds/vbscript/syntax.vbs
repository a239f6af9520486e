x = 1 + _
  2 + _
  3 ' comment
Rem another
If x Then
