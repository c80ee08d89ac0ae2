vantaflux-tape 2
check 60 1
tree 60 12345
end 60
